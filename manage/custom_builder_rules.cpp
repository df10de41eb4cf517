/*
 * Picks installed words by source and criteria and writes them into a new word file.
 * BuildCustomWordFile checks the name and the store, gathers candidate ids and runs them through
 * KeepCustomWords, which hands each kept record to a batch that is committed at the end. Notices,
 * questions and progress go through the callbacks of CustomBuildUi, and each of these may be left
 * empty.
 */
#include "custom_builder_rules.h"

#include "option_slots.h"
#include "store.h"
#include "word_file_batch.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace manage {
namespace {

// Lower case of the letters German is written with: A to Z and the Latin-1 capitals.
char16_t Lower(char16_t c)
{
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    // 0xC4 (Ä) becomes 0xE4 (ä). 0xD7 is the multiplication sign and would turn into the division
    // sign, so it is left out; ß at 0xDF lies past the range and stays as it is.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    return c;
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    // The sizes must agree first: this form of std::equal takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

bool PassesType(const WordRecord &r, const CustomSettings &s)
{
    if (s.typeMode != 1) return true;
    // The range is tested before the type is used as an index, so a type outside 0 to 3 fails
    // instead of reading past the four ticks.
    if (r.WordType < 0 || r.WordType > 3 || !s.typeTicked[static_cast<std::size_t>(r.WordType)]) return false;
    return r.WordType != 3 || SameIgnoringCase(r.DescriptionText(), s.otherText);
}

bool PassesScores(const WordRecord &r, const CustomSettings &s)
{
    if (!s.scoreFilter) return true;
    bool anyBelow = false, allBelow = true;
    for (std::size_t k = 0; k < ScoredExercises; ++k) {
        if (!s.scoreTicked[k]) continue;
        // Slot 0 holds the flash-card count, hence k + 1. The division rounds down: 2 correct of 3
        // gives 66, which is below a limit of 67 but not of 66. The 64-bit product keeps a large
        // count times 100 from overflowing.
        const std::int32_t asked = r.AskedCount[k + 1];
        // A never asked exercise counts as passed with "any" and as failed with "all".
        const std::int64_t percent =
            asked == 0 ? (s.scoreAny ? 101 : 0) : std::int64_t {r.CorrectCount[k + 1]} * 100 / asked;
        const bool below = percent < s.scoreLimit;
        anyBelow = anyBelow || below;
        allBelow = allBelow && below;
    }
    // With no exercise ticked the loop changes nothing, so "any" rejects every word and "all" lets
    // every word through.
    return s.scoreAny ? anyBelow : allBelow;
}

}  // namespace

std::vector<std::int32_t> CustomCandidates(const CustomSettings &settings)
{
    std::vector<std::int32_t> candidates;
    if (settings.sourceMode == SourceOrphans) {
        WordRecord r;
        for (const std::int32_t id : WordIds(CurrentStore())) {
            ReadWord(CurrentStore(), id, r);
            if (r.ListCount == 0) candidates.push_back(id);
        }
        return candidates;
    }
    const auto &lists = ListIds(CurrentStore());
    for (std::size_t k = 0; k < lists.size(); ++k) {
        // A word file whose position lies past the end of sourceTicked counts as unticked.
        if (settings.sourceMode == SourceTickedFiles &&
            (k >= settings.sourceTicked.size() || !settings.sourceTicked[k]))
            continue;
        const auto members = ReadListMembers(CurrentStore(), lists[k]);
        candidates.insert(candidates.end(), members.begin(), members.end());
    }
    return candidates;
}

bool PassesCustomCriteria(const WordRecord &r, const CustomSettings &s)
{
    if (s.soundOnly && r.HasSound != 1) return false;
    if (!PassesType(r, s)) return false;
    // Both comparisons are strict: with cardTimes 5, "more" starts at 6 and "less" ends at 4, so a
    // count of exactly 5 fails either way.
    if (s.cardFilter && !(s.cardMore ? r.AskedCount[0] > s.cardTimes : r.AskedCount[0] < s.cardTimes)) return false;
    return PassesScores(r, s);
}

std::vector<std::int32_t> KeepCustomWords(const std::vector<std::int32_t> &candidates, const CustomSettings &settings,
                                          const std::function<void(std::int32_t id, const WordRecord &record)> &onKept,
                                          const std::function<void(int done)> &onStep)
{
    std::vector<std::int32_t> kept;
    std::unordered_set<std::int32_t> seen;
    WordRecord r;
    int examined = 0;
    for (const std::int32_t id : candidates) {
        // Reports at every 512th candidate, before it is read: 1300 candidates give 512 and 1024.
        // The caller reports the final total itself.
        if (onStep && ++examined % 512 == 0) onStep(examined);
        // Tested before the read to spare it. Only kept ids are in seen, so a repeated word that
        // failed the criteria is read and rejected again.
        if (settings.noDuplicates && seen.contains(id)) continue;
        ReadWord(CurrentStore(), id, r);
        if (!PassesCustomCriteria(r, settings)) continue;
        kept.push_back(id);
        seen.insert(id);
        // r is overwritten by the next read, so onKept has to take what it needs during the call.
        if (onKept) onKept(id, r);
    }
    return kept;
}

// An empty custom word file; a failed write is told and leaves nothing made.
template <class Tell> static CustomBuildResult CreateEmpty(std::u16string_view name, const Tell &tell)
{
    std::int32_t id = 0;
    if (auto r = CreateList(CurrentStore(), name, 1, 0, 0, id); !r) {
        tell(r.Message());
        return {};
    }
    return {true, id};
}

CustomBuildResult BuildCustomWordFile(std::u16string_view name, const CustomSettings &settings, const CustomBuildUi &ui)
{
    const auto tell = [&](const std::string &text) {
        if (ui.tell) ui.tell(text);
    };
    // Without an ask callback nothing is refused, and the build goes on to make the empty word
    // file.
    const auto refused = [&](const char *question, int slot) {
        return ui.ask && ui.ask(question, slot).button == MessageButton::No;
    };
    if (name.empty()) {
        tell(CustomNeedsNameMessage);
        return {};
    }
    if (WordIds(CurrentStore()).empty()) {
        tell(CustomNoWordsMessage);
        return {};
    }
    const std::vector<std::int32_t> candidates = CustomCandidates(settings);
    // Only the orphans-only source can find no orphans; the others found no words at all.
    if (candidates.empty() && settings.sourceMode == SourceOrphans) {
        // Refusing still closes the window; the -1 says that no word file was made.
        if (refused(CustomNoOrphansQuestion, OptionSlot::NeverSet)) return {true, -1};
        return CreateEmpty(name, tell);
    }
    // The word file is made as the words are kept, from the records read for the criteria.
    std::optional<WordFileBatch> batch;
    const int total = static_cast<int>(candidates.size());
    const auto progress = [&](int done) {
        if (ui.progress) ui.progress(done, total);
    };
    progress(0);
    const std::vector<std::int32_t> kept = KeepCustomWords(
        candidates, settings,
        [&](std::int32_t id, const WordRecord &r) {
            // Made at the first kept word, so batch stays empty when nothing passes. The
            // kept.empty() branch below must therefore return before batch is dereferenced for
            // Commit.
            if (!batch) batch.emplace(CurrentStore(), name, 1, 0);
            batch->AddInstalledWord(id, r);
        },
        progress);
    progress(total);
    if (kept.empty()) {
        if (refused(CustomNothingMatchesQuestion, -1)) return {true, -1};
        return CreateEmpty(name, tell);
    }
    std::int32_t listId = 0;
    // The learning list size is held between 0 and the words kept: a desired 10 gives 7 with 7
    // kept and 10 with 25 kept, and a negative size gives 0.
    if (auto r = batch->Commit(
            std::min<std::int32_t>(static_cast<std::int32_t>(kept.size()), std::max(settings.desiredSize, 0)), listId);
        !r) {
        tell(r.Message());
        return {};
    }
    return {true, listId};
}

}  // namespace manage
