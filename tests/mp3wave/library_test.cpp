// The delivered files: libwavforge.so with its one exported function, and mp3towave.
#include "mp3wave_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>

namespace {

using namespace mp3test;
namespace fs = std::filesystem;

TEST(WavforgeLibrary, ExportsMp3ToWaveOnly)
{
    const auto path = testsupport::OutDir() / "libwavforge.so";
    // RTLD_NOW resolves the library's symbols at once, so a missing dependency fails here and not
    // in a later call. RTLD_LOCAL keeps its symbols out of the lookup of other libraries.
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using Convert = int (*)(const char *, const char *);
    // The compiler cannot check this cast, so Convert has to match the exported function's
    // signature.
    const auto convert = reinterpret_cast<Convert>(dlsym(handle, "Mp3ToWave"));
    ASSERT_NE(convert, nullptr);
    // This is the mangled name of wavforge::ConvertToWave, which must stay hidden. It encodes the
    // namespace and the parameter type, so it has to change along with them for the check to keep
    // its meaning.
    EXPECT_EQ(dlsym(handle, "_ZN8wavforge12ConvertToWaveERKNS_18ConversionSettingsE"), nullptr);

    testsupport::TempDir dir;
    const auto out = dir.path() / "out.wav";
    EXPECT_EQ(convert((VectorDir() / "l3-si.bit").c_str(), out.c_str()), 1);
    EXPECT_EQ(ReadWave(out).channels, 1);
    EXPECT_EQ(convert((dir.path() / "absent.mp3").c_str(), (dir.path() / "x.wav").c_str()), 0);
    // The function pointer is invalid after this, so it comes after the last call.
    dlclose(handle);
}

TEST(Mp3ToWaveCommand, ConvertsWithAChannelSelectionAndReportsFailures)
{
    testsupport::TempDir dir;
    const std::string tool = Quote(testsupport::OutDir() / "mp3towave");
    const auto out = dir.path() / "out.wav";
    EXPECT_TRUE(RunQuietly(tool + " --channel 3 " + Quote(VectorDir() / "l2-fl11.bit") + " " + Quote(out)));
    EXPECT_EQ(ReadWave(out).channels, 1);

    // Gapless by default; --no-gapless, which the help names, keeps the encoder's padding.
    const auto mp3 = MakeMp3(dir.path(), "tagged", 44100, 1, "0.5 sine 440 vol 0.5", "-b 64");
    const auto untrimmed = dir.path() / "untrimmed.wav";
    EXPECT_TRUE(RunQuietly(tool + " " + Quote(mp3) + " " + Quote(out)));
    EXPECT_TRUE(RunQuietly(tool + " --no-gapless " + Quote(mp3) + " " + Quote(untrimmed)));
    // Half a second at 44100 Hz is 22050 samples. The untrimmed file must exceed that by more than
    // one frame of 1152, so over 23202.
    EXPECT_EQ(ReadWave(out).samples.size(), 22050u);
    EXPECT_GT(ReadWave(untrimmed).samples.size(), 22050u + 1152u);
    const auto help = dir.path() / "help.txt";
    EXPECT_EQ(std::system((tool + " --help >" + Quote(help)).c_str()), 0);
    const auto text = ReadBytes(help);
    EXPECT_NE(std::string(text.begin(), text.end()).find("--no-gapless"), std::string::npos);

    // Selections run from 0 to 3, so 4 is refused; the next call lacks the output path.
    EXPECT_FALSE(RunQuietly(tool + " --channel 4 a.mp3 b.wav"));
    EXPECT_FALSE(RunQuietly(tool + " only-one-argument.mp3"));
}

TEST(Mp3ToWaveCommand, SaysWhatIsWrongWithBadInputOrOutputAndExitsOne)
{
    testsupport::TempDir dir;
    const std::string tool = Quote(testsupport::OutDir() / "mp3towave");
    const auto good = VectorDir() / "l2-fl13.bit";
    const auto text = dir.path() / "notes.mp3";
    // The byte 'a' is 0x61, so the file holds no 0xFF and no sync pattern at all.
    WriteBytes(text, std::vector<std::uint8_t>(3000, 'a'));
    const auto missing = dir.path() / "absent.mp3";
    const auto out = dir.path() / "out.wav";
    const auto noFolder = dir.path() / "no-such-folder" / "out.wav";
    // In the last case a test vector is its own output, so the refusal has to come before the file
    // is opened for writing.
    const struct {
        fs::path in, out;
        std::string message;
    } cases[] = {
        {missing, out, "Error opening file: " + missing.string() + ": No such file or directory"},
        {dir.path(), out, "Error opening file: " + dir.path().string() + ": Is a directory"},
        {text, out, "not an MPEG audio file: " + text.string()},
        {good, noFolder, "could not write file : " + noFolder.string() + ": No such file or directory"},
        {good, dir.path(), "could not write file : " + dir.path().string() + ": Is a directory"},
        {good, good, "could not write file : " + good.string() + ": it is the input file"},
    };
    const auto err = dir.path() / "err.txt";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const int status = std::system((tool + " " + Quote(c.in) + " " + Quote(c.out) + " 2>" + Quote(err)).c_str());
        // The exit code has meaning only after a normal exit, so WIFEXITED is tested first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        const auto message = ReadBytes(err);
        EXPECT_EQ(std::string(message.begin(), message.end()), c.message + "\n");
        // The cases share this path, so a file left by one would also fail those after it.
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
