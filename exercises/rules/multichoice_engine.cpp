/*
 * Runs one multiple-choice session from start to completion. Start settles the options and the
 * asking order, SetUpQuestion loads a word and draws its four incorrect choices, and CheckAnswer
 * judges a row and updates scores and word records. NextWord moves on by setting up the next
 * position. The order can grow while the session runs, so its end is tested against the current
 * size. Drawing prefers choices that differ clearly from the question and gives up these
 * preferences step by step when the pool offers too little.
 */
#include "multichoice_engine.h"

#include "exercise_random.h"
#include "multichoice_options.h"
#include "multichoice_text.h"
#include "score_line.h"
#include "store.h"
#include "study_history.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>

namespace exercises {

const char *const AloneTurnedOffMessage =
    "Insufficient Words in current List to proceed with this\nExercise using the current List's Words alone as "
    "choices.\n\nThe Exerecise Alone option has been temporarily turned off.";
const char *const NoRecordingsMessage = "There are no Words with Sound Recordings in this List.";
const char *const AloneInsufficientMessage =
    "There are insufficient words in current list to Exercise Alone.\n\nProceeding with the default options.";

namespace {

// Draws in a row that took nothing before a phase walks its pool in order instead: the drawing
// ends even when few words can be taken (a word file holding one word many times, a word file
// holding nearly every installed word).
constexpr int DrawLimit = 200;
// These three limits are compared with the refusal counters in Refused: a test is dropped once its
// counter reaches the limit, so unsuitable words are taken late rather than never.
constexpr int EqualTextRefusals = 20;
constexpr int OverlapRefusals = 10;
constexpr int TypeRefusals = 4;

std::string Paren(MultichoiceKind kind)
{
    return std::string("Multichoice (") + Traits(kind).shortName + ")";
}

}  // namespace

std::string TooFewTotalMessage(MultichoiceKind kind)
{
    return kind == MultichoiceKind::LIS
               ? "There are insufficient total words to run a Multichoice (Listening) Exercise."
               : "There are insufficient total words to run a Multichoice Exercise.";
}

std::string TooFewInListMessage(MultichoiceKind kind)
{
    const std::string start = kind == MultichoiceKind::MCK
                                  ? "There are insufficient words in current list to set up\nthe "
                                  : "There are insufficient words in this current list to set up\nthe ";
    return start + Paren(kind) + " exercise as per the options.\n\nProceeding with the default options.";
}

std::string TooFewInOtherListsMessage(MultichoiceKind kind)
{
    return "There are insufficient words in other lists to setup\nthe " + Paren(kind) +
           " exercise as per the options.\n\nProceeding with the default options.";
}

// The options are held by reference: they must outlive the engine, and Start and
// ApplyMultichoiceOptions work on the caller's own object.
MultichoiceEngine::MultichoiceEngine(Store &store, MultichoiceKind kind, MultichoiceOptions &options, Effects effects)
    : store_(store), traits_(Traits(kind)), options_(options), effects_(std::move(effects))
{}

// After true the order is ready but no question is loaded; SetUpQuestion(0) has to follow before
// rows are read or answers checked.
bool MultichoiceEngine::Start(std::int32_t wordFileId, bool excludeCompleted, bool standalone)
{
    excludeCompleted_ = excludeCompleted;
    standalone_ = standalone;
    ReadMultichoiceOptions(store_, traits_.kind, options_);
    KeepInRange(options_);
    trainingMode_ = options_.bolTrainingMode != 0;
    if (!BeginStart(store_, wordFileId, standalone, file_)) return false;
    memberSet_ = file_.members;
    std::sort(memberSet_.begin(), memberSet_.end());
    // unique drops only neighbouring repeats, so the sort must come first. Members 7, 3, 7 become
    // 3, 7 and count as two words; HardRefused also needs the sorted order for its binary search.
    memberSet_.erase(std::unique(memberSet_.begin(), memberSet_.end()), memberSet_.end());

    const std::vector<std::int32_t> learning =
        LearningListWords(store_, file_.members, traits_.doneSlot, excludeCompleted);
    if (!HaveCandidates(store_, learning, standalone)) return false;
    std::vector<std::int32_t> candidates =
        traits_.kind == MultichoiceKind::LIS ? RecordedWords(excludeCompleted) : learning;
    // Only listening can get here with nothing, since the learning list was found non-empty above.
    if (candidates.empty()) {
        Tell(NoRecordingsMessage, -1);
        HandBack(store_, standalone);
        return false;
    }

    // The word file's own setting replaces the one just read with the options, and the choice
    // counts below depend on it.
    options_.bolExerciseAlone = file_.header.ExerciseAlone != 0 ? 1 : 0;
    // Five distinct words are the least that fill the rows: the question and four incorrect
    // choices. Listening skips this and leaves the case to CheckChoiceCounts.
    if (traits_.kind != MultichoiceKind::LIS && options_.bolExerciseAlone && DistinctMemberCount() < 5) {
        options_.bolExerciseAlone = 0;
        Tell(AloneTurnedOffMessage, -1);
    }
    if (!CheckChoiceCounts(traits_.choiceCountSlot)) {
        // Listening cannot be done on too few words: the chain ends here rather than going on.
        if (traits_.kind == MultichoiceKind::LIS)
            StopChain(store_, standalone);
        else
            HandBack(store_, standalone);
        return false;
    }

    questionOrder_ = std::move(candidates);
    originalCount_ = static_cast<int>(questionOrder_.size());
    ShuffleOrder(questionOrder_);
    correctCount_ = 0;
    repeatCount_ = 0;
    currentIndex_ = 0;
    return true;
}

std::vector<std::int32_t> MultichoiceEngine::RecordedWords(bool excludeCompleted) const
{
    // Listening asks the words with a recording, from the learning list while it is in use.
    std::vector<std::int32_t> words;
    for (const std::int32_t id : file_.members) {
        const WordRecord r = ReadWord(store_, id);
        if (excludeCompleted && r.ExerciseDone[static_cast<std::size_t>(traits_.doneSlot)] == 1) continue;
        // With the learning list disabled in the header, a recording alone is enough; otherwise
        // the word must also be in the window.
        if (r.HasSound != 0 && (r.LearningState == StateInWindow || file_.header.WindowEnabled == 0))
            words.push_back(id);
    }
    return words;
}

int MultichoiceEngine::DistinctMemberCount() const
{
    return static_cast<int>(memberSet_.size());
}

bool MultichoiceEngine::CheckChoiceCounts(int aloneSlot)
{
    const int total = static_cast<int>(WordIds(store_).size());
    const int fileCount = DistinctMemberCount();
    const int slot = traits_.choiceCountSlot;
    if (total < 5) {
        Tell(TooFewTotalMessage(traits_.kind), -1);
        return false;
    }
    // The question takes one of the file's words, so one fewer is left for incorrect choices; max
    // keeps an empty file at 0.
    const int mostFromFile = std::max(0, fileCount - 1);
    if (options_.bolExerciseAlone) {
        if (fileCount >= 5) {
            choiceFromCurrent_ = 4;
        } else {
            Tell(AloneInsufficientMessage, aloneSlot);
            // A file of three words gives two choices here, and the other two come from outside
            // the file despite the alone option.
            choiceFromCurrent_ = mostFromFile;
        }
        return true;
    }
    choiceFromCurrent_ = options_.intChoicesFromCurrentList;
    // The file is tested first, then the other lists. With 6 words in total, 4 in the file and 1
    // wanted from it, the other lists would have to give 3 but hold 2, so the file gives min(4, 3)
    // = 3 and the others 1.
    if (mostFromFile < choiceFromCurrent_) {
        Tell(TooFewInListMessage(traits_.kind), slot);
        choiceFromCurrent_ = mostFromFile;
    } else if (total - fileCount < 4 - choiceFromCurrent_) {
        Tell(TooFewInOtherListsMessage(traits_.kind), slot);
        choiceFromCurrent_ = std::min(4, mostFromFile);
    }
    return true;
}

// Clears everything that belongs to the previous question, so it serves a new word as well as a
// redraw of the current one. The position must lie within the order.
void MultichoiceEngine::SetUpQuestion(int position)
{
    if (effects_.stopAutoprogress) effects_.stopAutoprogress();
    currentIndex_ = position;
    // Position 8 of 10 enables the button and position 9 does not, until an answer changes it.
    nextEnabled_ = position + 1 < static_cast<int>(questionOrder_.size());
    showAnswerEnabled_ = true;
    firstAttempt_ = true;
    answeredCurrent_ = false;
    correctLocked_ = false;
    state_ = AnswerState::Unanswered;
    const std::int32_t id = questionOrder_[static_cast<std::size_t>(position)];
    question_ = ReadWord(store_, id);
    writes_([&] { return AddAskedCount(store_, id, traits_.counterSlot, 1); });
    DrawIncorrectChoices();
}

// Compares what the rows display: the word itself for MCE, the meaning for the others. Two rows
// with equal text would leave the learner no way to tell the right one.
std::u16string MultichoiceEngine::ComparedText(const WordRecord &r) const
{
    return traits_.kind == MultichoiceKind::MCE ? r.WordText() : r.MeaningText();
}

void MultichoiceEngine::DrawIncorrectChoices()
{
    incorrect_ = {};
    drawn_ = 0;
    questionCompared_ = ComparedText(question_);
    // The second argument is the total to reach, not the number to add: with choiceFromCurrent_ 3
    // this phase stops at three and the next one adds the fourth. Passing false there keeps the
    // file's own words out, so the agreed split holds.
    DrawPhase(file_.members, choiceFromCurrent_, true);
    DrawPhase(WordIds(store_), 4, false);
    // Only when the counts were outrun (they guarantee enough words): any other word will do.
    if (drawn_ < 4) DrawPhase(WordIds(store_), 4, true);

    // The choices lie in drawing order, with the file's words first; mixing them keeps their place
    // from showing where they came from.
    for (int i = 0; i < 10; ++i) {
        const int a = RandomIndexBelow(4);
        const int b = RandomIndexBelow(4);
        if (a != b) std::swap(incorrect_[static_cast<std::size_t>(a)], incorrect_[static_cast<std::size_t>(b)]);
    }
    correctPosition_ = RandomIndexBelow(5);
}

// These refusals are never relaxed, not even when the pool is walked in order: the question
// itself, a word already drawn, and a file member while other lists are wanted.
bool MultichoiceEngine::HardRefused(std::int32_t id, bool fromCurrent) const
{
    if (id == question_.WordId) return true;
    for (int i = 0; i < drawn_; ++i)
        if (incorrect_[static_cast<std::size_t>(i)].WordId == id) return true;
    return !fromCurrent && std::binary_search(memberSet_.begin(), memberSet_.end(), id);
}

// Tests that can be given up. Each refusal raises a counter owned by DrawPhase, and the counters
// decide which tests still apply to the next candidate.
bool MultichoiceEngine::Refused(const WordRecord &c, bool fromCurrent, int &equalRefusals, int &typeRefusals) const
{
    if (equalRefusals < EqualTextRefusals && EqualIgnoringAsciiCase(ComparedText(c), questionCompared_)) {
        ++equalRefusals;
        return true;
    }
    const bool overlapTests = traits_.kind == MultichoiceKind::MCK && fromCurrent;
    if (overlapTests) {
        const std::u16string meaning = c.MeaningText();
        // Overlap with choices already drawn is tolerated after 10 refusals, while overlap with
        // the question's meaning is refused up to 20, because that could make a second row look
        // right.
        if (equalRefusals < OverlapRefusals)
            for (int i = 0; i < drawn_; ++i)
                if (MeaningsOverlap(incorrect_[static_cast<std::size_t>(i)].MeaningText(), meaning)) {
                    ++equalRefusals;
                    return true;
                }
        if (equalRefusals < EqualTextRefusals && MeaningsOverlap(question_.MeaningText(), meaning)) {
            ++equalRefusals;
            return true;
        }
    }
    // For MCK drawing from the file, four equal-meaning refusals also end the type test, so a
    // matching word type is given up well before a distinct meaning.
    const bool typeTest = typeRefusals < TypeRefusals && !(overlapTests && equalRefusals >= TypeRefusals);
    if (typeTest && c.WordType != question_.WordType) {
        ++typeRefusals;
        return true;
    }
    return false;
}

void MultichoiceEngine::DrawPhase(const std::vector<std::int32_t> &pool, int until, bool fromCurrent)
{
    const int n = static_cast<int>(pool.size());
    if (n == 0) return;
    // Lasts for the whole phase, unlike the two counters below, which start again after each word
    // taken. Meaning tests once dropped therefore stay dropped until the next phase.
    int equalRefusals = 0;
    int typeRefusals = 0;
    int sinceLastTaken = 0;
    while (drawn_ < until) {
        std::int32_t id = -1;
        // Counts every draw, whatever the reason for refusal. After 200 without success the walk
        // applies only HardRefused, so the loop ends either with a word or with the return below.
        if (sinceLastTaken < DrawLimit) {
            ++sinceLastTaken;
            id = pool[static_cast<std::size_t>(RandomIndexBelow(n))];
            if (HardRefused(id, fromCurrent)) {
                // Already drawn counts as an equal meaning in the German exercise.
                if (traits_.kind == MultichoiceKind::MCK && fromCurrent && id != question_.WordId) ++equalRefusals;
                continue;
            }
            const WordRecord c = ReadWord(store_, id);
            if (Refused(c, fromCurrent, equalRefusals, typeRefusals)) continue;
            incorrect_[static_cast<std::size_t>(drawn_++)] = c;
        } else {
            // Walk the pool from a random place and take the first word that may be taken at all.
            const int start = RandomIndexBelow(n);
            // The remainder wraps the walk round: from start 3 in a pool of 5 it visits 3, 4, 0,
            // 1, 2, so each entry is tried once.
            for (int k = 0; k < n && id == -1; ++k) {
                const std::int32_t candidate = pool[static_cast<std::size_t>((start + k) % n)];
                if (!HardRefused(candidate, fromCurrent)) id = candidate;
            }
            if (id == -1) return;
            incorrect_[static_cast<std::size_t>(drawn_++)] = ReadWord(store_, id);
        }
        typeRefusals = 0;
        sinceLastTaken = 0;
    }
}

// A wrong answer leaves the question open for another try, but only the first try reaches the
// recorded answer, the score and the repeat list.
void MultichoiceEngine::CheckAnswer(int row)
{
    // Wrong is absent here on purpose of the retry; the three listed states close the question
    // until it is set up again.
    if (state_ == AnswerState::Correct || state_ == AnswerState::Complete || state_ == AnswerState::AnswerShown) return;
    if (row < 0 || row > 4) return;
    answeredCurrent_ = true;
    const std::int32_t id = question_.WordId;
    if (firstAttempt_) RecordAnswer(store_, file_.id, id, traits_.counterSlot, row == correctPosition_);
    if (row != correctPosition_) {
        Sound(ExerciseSound::Wrong);
        // Listening on a word file without a learning list does not reset the word's progress.
        if (traits_.kind != MultichoiceKind::LIS || file_.header.WindowEnabled != 0)
            writes_([&] { return SetAllExerciseDone(store_, id, 0); });
        // Tied to the first attempt, so several wrong clicks add the word once. If its repeat is
        // missed too, it is added again.
        if (trainingMode_ && firstAttempt_) {
            questionOrder_.push_back(id);
            ++repeatCount_;
        }
        firstAttempt_ = false;
        state_ = AnswerState::Wrong;
        return;
    }
    correctLocked_ = true;
    // A right answer after a wrong one still moves on, but earns no point and no done mark.
    if (firstAttempt_) {
        writes_([&] { return AddCorrectCount(store_, id, traits_.counterSlot, 1); });
        writes_([&] { return SetExerciseDone(store_, id, traits_.doneSlot, 1); });
        ++correctCount_;
    }
    // Measured after any repeat was appended: missing the last of 10 words makes the order 11
    // long, so answering it right afterwards gives Correct, not Complete.
    if (currentIndex_ + 1 >= static_cast<int>(questionOrder_.size())) {
        Sound(ExerciseSound::Complete);
        state_ = AnswerState::Complete;
        nextEnabled_ = false;
        showAnswerEnabled_ = false;
        nextExerciseBlinking_ = true;
        return;
    }
    Sound(ExerciseSound::Correct);
    state_ = AnswerState::Correct;
    if (options_.bolAutoprogress) {
        // The timer will move on by itself, so the button is off meanwhile, except in listening;
        // SetUpQuestion works it out afresh.
        if (traits_.kind != MultichoiceKind::LIS) nextEnabled_ = false;
        if (effects_.startAutoprogress) effects_.startAutoprogress(options_.intAutoprogressDelay);
    } else {
        nextEnabled_ = true;
    }
}

// Closes the question to CheckAnswer without scoring it; a completed session keeps its state.
void MultichoiceEngine::ShowAnswer()
{
    if (state_ == AnswerState::Complete) return;
    state_ = AnswerState::AnswerShown;
    showAnswerEnabled_ = false;
}

bool MultichoiceEngine::NextWord()
{
    // A pending autoprogress must not move on a second time.
    if (effects_.stopAutoprogress) effects_.stopAutoprogress();
    if (currentIndex_ + 1 >= static_cast<int>(questionOrder_.size())) return false;
    SetUpQuestion(currentIndex_ + 1);
    return true;
}

void MultichoiceEngine::ApplyMultichoiceOptions()
{
    if (state_ == AnswerState::Complete) return;
    writes_([&] { return SetExerciseAlone(store_, file_.id, options_.bolExerciseAlone); });
    // The header copy follows the stored setting, so both agree for the rest of the session.
    file_.header.ExerciseAlone = options_.bolExerciseAlone;
    CheckChoiceCounts(traits_.applyAloneSlot);
    // The choices on show were drawn under the old counts, so the current question is drawn again.
    SetUpQuestion(currentIndex_);
    trainingMode_ = options_.bolTrainingMode != 0;
}

const WordRecord &MultichoiceEngine::RowWord(int row) const
{
    if (row == correctPosition_) return question_;
    // Rows below the question shift by one: with correctPosition_ 2, rows 0 and 1 read choices 0
    // and 1, and rows 3 and 4 read choices 2 and 3. Rows must be 0 to 4.
    return incorrect_[static_cast<std::size_t>(row < correctPosition_ ? row : row - 1)];
}

std::u16string MultichoiceEngine::RowText(int row) const
{
    const WordRecord &r = RowWord(row);
    switch (traits_.kind) {
    case MultichoiceKind::MCE: return r.WordText();
    case MultichoiceKind::MCK: return OneLineMeaning(r.MeaningText());
    case MultichoiceKind::LIS: break;
    }
    return r.MeaningText();
}

std::string MultichoiceEngine::ScoreText() const
{
    return ScoreLine(correctCount_, Attempted());
}

void MultichoiceEngine::Tell(const std::string &text, int slot) const
{
    if (effects_.message) effects_.message(text, slot);
}

void MultichoiceEngine::Sound(ExerciseSound sound) const
{
    if (effects_.interfaceSound) effects_.interfaceSound(sound);
}

}  // namespace exercises
