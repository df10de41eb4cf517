/*
 * Builds each interface sound from a short table of notes and returns it as a complete WAVE file
 * in memory. InterfaceSound picks the notes, Render mixes them into 16-bit mono samples at kRate,
 * and Wave puts the header in front. Nothing is cached, so each call synthesises the sound afresh.
 */
#include "sounds.h"

#include <QtEndian>
#include <cmath>
#include <vector>

namespace sounds {

namespace {

struct Note {
    double startMs, lengthMs, hz, level;
};

std::vector<qint16> Render(const std::vector<Note> &notes, double totalMs)
{
    // Truncated to whole samples: 360 ms gives 7938. A note running past this length is cut off.
    const int n = static_cast<int>(totalMs * kRate / 1000.0);
    std::vector<double> mix(static_cast<std::size_t>(n), 0.0);
    for (const Note &note : notes) {
        const int start = static_cast<int>(note.startMs * kRate / 1000.0);
        const int length = static_cast<int>(note.lengthMs * kRate / 1000.0);
        const int attack = std::max(1, kRate / 500);  // 2 ms
        for (int i = 0; i < length && start + i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The ramp over the first 44 samples avoids a click at the start; the decay falls to
            // exp(-4), about 0.018, by the note's end.
            const double envelope =
                std::min(1.0, static_cast<double>(i) / attack) * std::exp(-4.0 * i / static_cast<double>(length));
            const double wave = std::sin(2 * M_PI * note.hz * t) + 0.25 * std::sin(4 * M_PI * note.hz * t);
            // Added, not assigned, because notes may overlap: in sound 0 the second starts at 120
            // ms while the first lasts until 140.
            mix[static_cast<std::size_t>(start + i)] += note.level * envelope * wave;
        }
    }
    std::vector<qint16> samples(mix.size());
    // Clamping comes before the scaling so that a loud sum cannot overflow 16 bits.
    for (std::size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<qint16>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
    return samples;
}

QByteArray Wave(const std::vector<qint16> &samples)
{
    const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray out(44 + static_cast<qsizetype>(dataBytes), '\0');
    auto *d = reinterpret_cast<uchar *>(out.data());
    memcpy(d, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 7938 samples make 15876 data bytes, so 15912
    // here and 15920 in all.
    qToLittleEndian<quint32>(36 + dataBytes, d + 4);
    memcpy(d + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, d + 16);
    qToLittleEndian<quint16>(1, d + 20);
    qToLittleEndian<quint16>(1, d + 22);
    qToLittleEndian<quint32>(kRate, d + 24);
    qToLittleEndian<quint32>(kRate * 2, d + 28);
    qToLittleEndian<quint16>(2, d + 32);
    qToLittleEndian<quint16>(16, d + 34);
    memcpy(d + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, d + 40);
    for (std::size_t i = 0; i < samples.size(); ++i) qToLittleEndian<qint16>(samples[i], d + 44 + 2 * i);
    return out;
}

}  // namespace

QByteArray InterfaceSound(int id)
{
    switch (id) {
    case 0: return Wave(Render({{0, 140, 330, 0.22}, {120, 220, 247, 0.22}}, 360));
    case 1: return Wave(Render({{0, 160, 523, 0.18}, {110, 160, 659, 0.18}, {220, 320, 784, 0.2}}, 560));
    case 2: return Wave(Render({{0, 18, 1800, 0.12}}, 30));
    case 6: return Wave(Render({{0, 14, 1400, 0.08}}, 24));
    case 7: return Wave(Render({{0, 120, 659, 0.2}, {90, 220, 988, 0.2}}, 330));
    default: return {};
    }
}

}  // namespace sounds
