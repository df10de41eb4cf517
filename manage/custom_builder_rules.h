#pragma once
// The custom word-file builder without its window: which installed words a new word file takes,
// by where they come from and the criteria chosen, and the build itself.
#include "message_answer.h"
#include "word_record.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Store;

namespace manage {

enum CustomSource { SourceAllFiles = 0, SourceTickedFiles = 1, SourceOrphans = 2 };
// The five scored exercises in the order of their boxes; exercise k counts in slot k + 1.
inline constexpr int ScoredExercises = 5;

struct CustomSettings {
    int sourceMode = SourceAllFiles;
    std::vector<bool> sourceTicked;     // by position in the list registry
    int typeMode = 0;                   // 0 every type, 1 the ticked ones
    std::array<bool, 4> typeTicked {};  // Verbs, Nouns, Adjectives, Other
    std::u16string otherText;
    bool cardFilter = false;
    bool cardMore = false;  // "more" than cardTimes, else "less"
    int cardTimes = 0;
    bool scoreFilter = false;
    int scoreLimit = 0;    // percent
    bool scoreAny = true;  // "any" of the ticked exercises, else "all"
    std::array<bool, ScoredExercises> scoreTicked {true, true, true, true, true};
    bool soundOnly = false;
    bool noDuplicates = true;
    int desiredSize = 10;
};

// The words to consider, in order: the members of every (or every ticked) word file in registry
// order, a word held by several as often as it is held; or the orphans in registry order.
std::vector<std::int32_t> CustomCandidates(Store &store, const CustomSettings &settings);
// Whether a word passes the sound, type, flash-card and score criteria.
bool PassesCustomCriteria(const WordRecord &record, const CustomSettings &settings);
// The candidates that pass, in order; each once with noDuplicates. onKept, if given, is told of
// each kept word with the record just read.
// onStep, if given, is told how many candidates were examined, now and then.
std::vector<std::int32_t>
KeepCustomWords(const std::vector<std::int32_t> &candidates, const CustomSettings &settings,
                const std::function<void(std::int32_t id, const WordRecord &record)> &onKept = {},
                const std::function<void(int done)> &onStep = {});

// What the build asks of its window: a notice (OK only) and a Yes/No question with its option
// slot (-1 none); only No refuses.
struct CustomBuildUi {
    std::function<void(const std::string &text)> tell;
    std::function<MessageAnswer(const std::string &text, int slot)> ask;
    // Candidates examined so far of all (0 first), while the words are chosen.
    std::function<void(int done, int total)> progress;
};

struct CustomBuildResult {
    bool closeWindow = false;
    std::int32_t listId = -1;  // the new word file, or -1 when none was made
};

// Makes the word file named name from the settings: the kept words in order, marked custom, with
// a learning list of the desired size or of every kept word when fewer.
CustomBuildResult BuildCustomWordFile(Store &store, std::u16string_view name, const CustomSettings &settings,
                                      const CustomBuildUi &ui);

inline constexpr const char *CustomNeedsNameMessage = "New Custom Word File must have a name.";
inline constexpr const char *CustomNoWordsMessage =
    "There are no installed Words upon which to build a Custom Word File.";
inline constexpr const char *CustomNoOrphansQuestion =
    "No Orphan Words were found.\nWould you like to create an empty List?";
inline constexpr const char *CustomNothingMatchesQuestion =
    "No Words were found matching the selected criteria.\nWould you like to create an empty List?";
inline constexpr const char *CustomNotSavedMessage = "The Custom Word File could not be saved.\nNothing was changed.";
inline constexpr const char *CustomBuildingTitle = "Creating Custom Word File:";

}  // namespace manage
