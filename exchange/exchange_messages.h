#pragma once
// The texts the import and export show the learner.
#include <string>

namespace exchange {

inline constexpr const char *CorruptedXflMessage =
    "This XFL appears to be corrupted (CRC error).\nPlease try downloading it again.";
inline constexpr const char *CorruptedXfzMessage =
    "This XFZ appears to be corrupted (ZLIB error).\nPlease contact Brixel Software.";
inline constexpr const char *TextUnableToOpenMessage = "Unable to open the selected file.";
inline constexpr const char *TextNotUnicodeMessage = "The selected file does not appear to be Unicode file.\n\nRead "
                                                     "the FAQ for help on importing Tab Delimited Word Lists.";
inline constexpr const char *TextNoColumnsMessage =
    "The selected file does not appear to have the required 3 columns.\n\nRead the FAQ for help on importing Tab "
    "Delimited Word Lists.";
inline constexpr const char *TextNoWordsAddedMessage =
    "No words where added to the new list.\n\nYou may have selected to exclude duplicate words.";
// A message about one file: its path first, then what is wrong.
inline std::string AboutFile(const std::string &path, const std::string &text)
{
    return "\"" + path + "\":\n" + text;
}
inline std::string TextCannotOpenMessage(const std::string &path, const std::string &why)
{
    return "Unable to open the selected file \"" + path + "\" (" + why + ").";
}
inline std::string NothingToImportMessage(const std::string &path, const std::string &why)
{
    return "The file \"" + path + "\" holds no word to import: " + why + ".\nNo word file was made.";
}
inline std::string OnlyDuplicatesMessage(const std::string &path, std::size_t count)
{
    return "Every word in \"" + path + "\" (" + std::to_string(count) +
           ") is already installed, so no word file was made.\nChoose \"Import all Words\" in the Import Options to "
           "import them again.";
}

// When the data folder does not take the new word file (a full or read-only disk).
inline constexpr const char *SaveFailedMessage =
    "The new word file could not be saved in the data folder.\nNothing was imported.";

// An export that was not written whole; why is the system's reason ("No space left on device").
inline std::string ExportFailedMessage(const std::string &path, const std::string &why)
{
    return "Unable to write the file \"" + path + "\" (" + why + ").\nA file that was there before is left as it was.";
}

inline constexpr const char *ImportingXflTitle = "Importing XFL File:";
inline constexpr const char *DecodingRecordingsTitle = "Decoding MP3 recordings:";
inline constexpr const char *MakingRecordingsTitle = "Making recordings:";
inline constexpr const char *ImportingTextTitle = "Importing TXT File:";
inline constexpr const char *ExportingTitle = "Exporting TXT File:";

}  // namespace exchange
