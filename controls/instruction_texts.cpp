/*
 * Reads and writes a table of texts by number and holds one loaded table for the program. The
 * bytes are a little-endian count followed by fixed-size entries, each a key and a zero-padded
 * UTF-16 text.
 */
#include "instruction_texts.h"

#include <QFile>
#include <QtEndian>

namespace kit {

InstructionTexts InstructionTexts::FromBytes(const QByteArray &bytes)
{
    InstructionTexts texts;
    if (bytes.size() < 4) return texts;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint32 count = qFromLittleEndian<qint32>(data);
    const qsizetype available = (bytes.size() - 4) / kEntrySize;
    // The stored count is capped by the whole entries present: 10 claimed with room for 3 reads 3,
    // and a negative count reads none.
    const qsizetype n = count < 0 ? 0 : std::min<qsizetype>(count, available);
    for (qsizetype i = 0; i < n; ++i) {
        const uchar *entry = data + 4 + i * kEntrySize;
        const qint32 key = qFromLittleEndian<qint32>(entry);
        QString text;
        for (int u = 0; u < kTextUnits; ++u) {
            const char16_t unit = qFromLittleEndian<quint16>(entry + 4 + 2 * u);
            if (unit == 0) break;
            text.append(QChar(unit));
        }
        // emplace keeps the first text when a key occurs twice.
        texts.entries_.emplace(key, text);
    }
    return texts;
}

InstructionTexts InstructionTexts::FromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return FromBytes(file.readAll());
}

QByteArray InstructionTexts::ToBytes(const std::map<qint32, QString> &entries)
{
    QByteArray out(4 + static_cast<qsizetype>(entries.size()) * kEntrySize, '\0');
    auto *data = reinterpret_cast<uchar *>(out.data());
    qToLittleEndian<qint32>(static_cast<qint32>(entries.size()), data);
    uchar *entry = data + 4;
    for (const auto &[key, text] : entries) {
        qToLittleEndian<qint32>(key, entry);
        // One unit is held back, so the zero fill ends even the longest text.
        const qsizetype units = std::min<qsizetype>(text.size(), kTextUnits - 1);
        for (qsizetype u = 0; u < units; ++u) qToLittleEndian<quint16>(text.at(u).unicode(), entry + 4 + 2 * u);
        entry += kEntrySize;
    }
    return out;
}

std::optional<QString> InstructionTexts::Text(qint32 key) const
{
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

namespace {
InstructionTexts &Loaded()
{
    static InstructionTexts texts;
    return texts;
}
}  // namespace

const InstructionTexts &LoadedInstructions()
{
    return Loaded();
}
void LoadInstructions(const QString &path)
{
    // Assigns into the same object, so references from LoadedInstructions stay valid; a file that
    // can't be opened leaves the table empty.
    Loaded() = InstructionTexts::FromFile(path);
}

}  // namespace kit
