#include "conversion.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage(std::FILE *to = stderr)
{
    std::fputs("usage: mp3towave [--channel N] [--no-gapless] IN.mp3 OUT.wav\n"
               "       mp3towave --help | --version\n"
               "  --channel N    0 both channels (default), 1 first, 2 second, 3 both mixed to one\n"
               "  --no-gapless   keep the silence the encoder added before and after the audio;\n"
               "                 by default it is left out when the file's LAME tag gives its length\n",
               to);
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    wavforge::ConversionSettings settings;
    settings.explainFailures = true;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--channel" || arg.rfind("--channel=", 0) == 0) {
            std::string value;
            if (arg == "--channel") {
                if (i + 1 >= argc) return Usage();
                value = argv[++i];
            } else {
                value = arg.substr(std::strlen("--channel="));
            }
            if (value.size() != 1 || value[0] < '0' || value[0] > '3') return Usage();
            settings.channelSelection = value[0] - '0';
        } else if (arg == "--no-gapless") {
            settings.gapless = false;
        } else if (arg == "-h" || arg == "--help") {
            Usage(stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("mp3towave %s\n", VOKABO_VERSION);
            return 0;
        } else if (positional == 0) {
            settings.input = arg;
            ++positional;
        } else if (positional == 1) {
            settings.output = arg;
            ++positional;
        } else {
            return Usage();
        }
    }
    if (positional != 2) return Usage();
    return wavforge::ConvertToWave(settings) ? 0 : 1;
}
