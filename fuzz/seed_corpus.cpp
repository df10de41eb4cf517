// Writes the seed corpus of every fuzz target into OUT_DIR/<target>/, made with the program's own
// writers from the sample store: fuzz_seeds OUT_DIR
#include "binary_io.h"
#include "data_root.h"
#include "exercise_options.h"
#include "fuzz_support.h"
#include "sample_store.h"
#include "store.h"
#include "wave_image.h"
#include "text_export.h"
#include "verify_store.h"
#include "word_files.h"
#include "xfl_export.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Bytes = binio::Bytes;

std::string outDir;

void Seed(const std::string &target, const std::string &name, const Bytes &bytes, int selector = -1)
{
    std::filesystem::create_directories(outDir + target);
    Bytes out;
    if (selector >= 0) out.push_back(static_cast<std::uint8_t>(selector));
    out.insert(out.end(), bytes.begin(), bytes.end());
    if (!binio::WriteNewFile(outDir + target + "/" + name, out, binio::Sync::Later))
        fuzz::Fail("cannot write seed " + name);
}

Bytes Read(const std::string &path)
{
    auto bytes = binio::ReadFile(path);
    if (!bytes) fuzz::Fail("cannot read " + path);
    return *bytes;
}

Bytes Compress(const Bytes &bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK)
        fuzz::Fail("zlib failed");
    out.resize(size);
    return out;
}

void Put32(Bytes &b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Chunk(Bytes &b, const char *id, const Bytes &body)
{
    b.insert(b.end(), id, id + 4);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) b.push_back(0);
}

// A WAVE file with a chunk before "fmt " and an odd-sized one between it and "data".
Bytes WaveWithExtraChunks(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes &samples)
{
    Bytes fmt;
    const auto put16 = [&](std::uint16_t v) {
        fmt.push_back(static_cast<std::uint8_t>(v));
        fmt.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    put16(1);
    put16(channels);
    Put32(fmt, rate);
    Put32(fmt, rate * channels * bits / 8);
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(bits);
    Bytes body {'W', 'A', 'V', 'E'};
    Chunk(body, "LIST", {'I', 'N', 'F', 'O'});
    Chunk(body, "fmt ", fmt);
    Chunk(body, "odd ", {1, 2, 3});
    Chunk(body, "data", samples);
    Bytes file;
    Chunk(file, "RIFF", body);
    return file;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR\n");
        return 2;
    }
    outDir = std::string(argv[1]) + "/";
    const std::string root = fuzz::FreshDataRoot(fuzz::BuildSampleStore);
    const std::string scratch = fuzz::ScratchDir();
    // The targets tell damage they made from damage the sample store came with only when it has none.
    for (const std::string &problem : VerifyStore(root)) fuzz::Fail("the sample store breaks a rule: " + problem);

    // Exchange files of the first word file, with and without recordings, plain and compressed.
    const std::int32_t list = ListIds(CurrentStore()).front();
    ListHeader header;
    ReadListHeader(CurrentStore(), list, header);
    for (const bool withSound : {false, true}) {
        const std::string path = scratch + "seed.xfl";
        if (!exchange::WriteXfl(withSound, path, header, list, {})) fuzz::Fail("cannot export");
        const Bytes xfl = Read(path), xfz = Compress(xfl);
        const std::string name = withSound ? "with_sound" : "words";
        for (const int selector : {0x00, 0x09, 0x46})
            Seed("xfl_import", name + std::to_string(selector) + ".xfl", xfl, selector);
        Seed("xfl_import", name + ".xfz", xfz, 0x11);
        Seed("xfz_inflate", name + ".xfz", xfz);
    }

    // Word lists: the export's UTF-16 text, and UTF-8 with every line ending and a character beyond U+FFFF.
    const std::string text = scratch + "seed.txt";
    if (!exchange::WriteTextExport(text, list, {})) fuzz::Fail("cannot export text");
    Seed("text_import", "export.txt", Read(text), 0x01);
    const std::string utf8 =
        "\xEF\xBB\xBFHund\tdog\r\nKatze\tDie Katze \xF0\x9F\x98\xBA\tcat\rMaus\tmouse\nno tab\n\xC3\xBC"
        "ber\tover";
    Seed("text_import", "utf8.txt", Bytes(utf8.begin(), utf8.end()), 0x0A);

    // WAVE files: the recorder's own image, extra chunks, and a format it refuses.
    Bytes samples(400);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint8_t>(i * 13);
    Seed("wave_file", "canonical.wav", sound::BuildWaveImage(samples));
    Seed("wave_file", "chunks.wav", WaveWithExtraChunks(1, 22050, 16, samples));
    Seed("wave_file", "stereo8.wav", WaveWithExtraChunks(2, 11025, 8, samples));

    // The store's own files: recordings, small files, and every file the check reads.
    const auto files = fuzz::StoreFiles(root);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Bytes bytes = Read(root + files[i]);
        const std::string name = std::filesystem::path(files[i]).filename().string();
        if (files[i].ends_with(".vfs")) Seed("sound_file", name, bytes);
        Seed("store_check", name, bytes, static_cast<int>(i));
        Seed("store_repair", name, bytes, static_cast<int>(i));
    }
    Seed("option_files", "profile.vfp", Read(ProfilePath(CurrentStore())), 0);
    for (const int kind : {0, 1, 2})
        Seed("option_files", "mc" + std::to_string(kind) + ".opt",
             Read(MultichoiceOptionsPath(CurrentStore(), static_cast<MultichoiceKind>(kind))), kind + 1);
    Seed("option_files", "seo.opt", Read(SpellingOptionsPath(CurrentStore())), 4);
    Seed("option_files", "vkbo.opt", Read(OptionsPath(CurrentStore())), 5);
    binio::SyncFileSystem(outDir);
    return 0;
}
