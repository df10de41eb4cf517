#pragma once
#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

namespace kit {

// The entries of an instruction file: int32 count, then entries of an int32
// key and 1024 UTF-16 units of NUL-terminated text. Topic t has its title at
// key t*100 and its body at key t*100+1.
class InstructionTexts {
public:
    static constexpr int kEntrySize = 2052;
    static constexpr int kTextUnits = 1024;

    // Parses the file image; a count or entry beyond the data ends the reading.
    static InstructionTexts FromBytes(const QByteArray &bytes);
    static InstructionTexts FromFile(const QString &path);
    // The file image of the given entries (texts longer than 1023 units are cut).
    static QByteArray ToBytes(const std::map<qint32, QString> &entries);

    std::optional<QString> Text(qint32 key) const;
    std::size_t Count() const { return entries_.size(); }

private:
    std::map<qint32, QString> entries_;  // the first entry of a key wins
};

// The program-wide texts, read once from dlls/instr.dat.
const InstructionTexts &LoadedInstructions();
void LoadInstructions(const QString &path);

}  // namespace kit
