// Built only into the tests of the plain decoder: its samples must equal, bit for bit, those of
// the vector build that mp3towave carries, over every conformance stream and encoder-made files
// with long, short and mixed blocks, middle/side and intensity stereo, and the channel mix.
#include "conversion.h"
#include "mp3wave_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

using namespace mp3test;
namespace fs = std::filesystem;

TEST(ScalarPath, DecodesExactlyAsTheVectorBuild)
{
    testsupport::TempDir dir;
    std::vector<fs::path> inputs;
    for (const auto &entry : fs::directory_iterator(VectorDir()))
        if (entry.path().extension() == ".bit") inputs.push_back(entry.path());
    ASSERT_GT(inputs.size(), 20u);
    inputs.push_back(MakeMp3(dir.path(), "joint", 44100, 2, "2 square 5 pinknoise vol 0.6", "-m j -b 96"));
    inputs.push_back(MakeMp3(dir.path(), "lsf", 22050, 1, "2 square 3 vol 0.7", "-b 24"));
    const std::string tool = Quote(testsupport::OutDir() / "mp3towave");
    for (const auto &in : inputs) {
        for (const int selection : {0, 3}) {
            SCOPED_TRACE(in.string() + " channel " + std::to_string(selection));
            const auto plain = dir.path() / "plain.wav";
            const auto vector = dir.path() / "vector.wav";
            ASSERT_TRUE(wavforge::ConvertToWave({in.string(), plain.string(), selection}));
            ASSERT_TRUE(
                RunQuietly(tool + " --channel " + std::to_string(selection) + " " + Quote(in) + " " + Quote(vector)));
            EXPECT_TRUE(ReadBytes(plain) == ReadBytes(vector));
        }
    }
}

}  // namespace
