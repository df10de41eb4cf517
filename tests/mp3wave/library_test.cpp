// The delivered files: libwavforge.so with its one exported function, and mp3towave.
#include "mp3wave_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using namespace mp3test;
namespace fs = std::filesystem;

TEST(WavforgeLibrary, ExportsMp3ToWaveOnly)
{
    const auto path = testsupport::OutDir() / "libwavforge.so";
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using Convert = int (*)(const char *, const char *);
    const auto convert = reinterpret_cast<Convert>(dlsym(handle, "Mp3ToWave"));
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN8wavforge12ConvertToWaveERKNS_18ConversionSettingsE"), nullptr);

    testsupport::TempDir dir;
    const auto out = dir.path() / "out.wav";
    EXPECT_EQ(convert((VectorDir() / "l3-si.bit").c_str(), out.c_str()), 1);
    EXPECT_EQ(ReadWave(out).channels, 1);
    EXPECT_EQ(convert((dir.path() / "absent.mp3").c_str(), (dir.path() / "x.wav").c_str()), 0);
    dlclose(handle);
}

TEST(Mp3ToWaveCommand, ConvertsWithAChannelSelectionAndReportsFailures)
{
    testsupport::TempDir dir;
    const std::string tool = Quote(testsupport::OutDir() / "mp3towave");
    const auto out = dir.path() / "out.wav";
    EXPECT_TRUE(RunQuietly(tool + " --channel 3 " + Quote(VectorDir() / "l2-fl11.bit") + " " + Quote(out)));
    EXPECT_EQ(ReadWave(out).channels, 1);

    const auto err = dir.path() / "err.txt";
    const auto missing = dir.path() / "absent.mp3";
    EXPECT_NE(std::system((tool + " " + Quote(missing) + " " + Quote(out) + " 2>" + Quote(err)).c_str()), 0);
    const auto message = ReadBytes(err);
    EXPECT_EQ(std::string(message.begin(), message.end()), "Error opening file: " + missing.string() + "\n");

    EXPECT_FALSE(RunQuietly(tool + " --channel 4 a.mp3 b.wav"));
    EXPECT_FALSE(RunQuietly(tool + " only-one-argument.mp3"));
}

}  // namespace
