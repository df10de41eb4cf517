#pragma once
// The fixed 2332-byte record of one word, "data/<id>.vfw".
#include "text_field.h"

#include <array>
#include <cstdint>
#include <span>

// Slots of the per-exercise arrays.
enum ExerciseDoneSlot {
    DoneMultichoiceGerman = 0,
    DoneMultichoiceEnglish = 1,
    DoneListening = 2,
    DoneConnect = 3,
    DoneSpelling = 4,
    DoneCompleted = 19
};

// LearningState: waiting (-1), in the learning list (0), or completed at a moment T (T > 1,
// seconds since 1970). Any other value is damage.
enum LearningStateValue : std::int32_t { StateWaiting = -1, StateInWindow = 0 };
constexpr bool IsCompletedState(std::int32_t learningState)
{
    return learningState > 1;
}
constexpr bool IsValidLearningState(std::int32_t learningState)
{
    return learningState == StateWaiting || learningState == StateInWindow || IsCompletedState(learningState);
}

struct WordRecord {
    static constexpr std::size_t Size = 2332;
    static constexpr std::size_t LearningStateOffset = 1220;
    static constexpr std::size_t ListCountOffset = 1224;
    static constexpr std::size_t TextsEnd = 828;  // the word and its meaning end here

    std::int32_t WordId = 0;
    std::int32_t EditorMark = 0;  // 1 when saved by the word editor; never read
    std::int32_t EditorCode = 0;  // 129 when saved by the word editor; never read
    std::array<std::uint8_t, 8> Reserved12 {};
    std::int32_t WordLength = 0;
    TextArray<200> Word {};
    std::int32_t MeaningLength = 0;
    TextArray<200> Meaning {};
    std::array<std::int32_t, 20> ExerciseDone {};
    std::array<std::int32_t, 20> CorrectCount {};
    std::array<std::uint8_t, 228> Reserved988 {};
    std::int32_t WindowProgress = 0;
    std::int32_t LearningState = StateWaiting;
    std::int32_t ListCount = 0;
    std::int32_t HasSound = 0;
    std::int32_t WordType = -1;
    std::int32_t DescriptionLength = 0;
    TextArray<100> Description {};
    std::array<std::int32_t, 20> AskedCount {};
    std::int32_t ExampleLength = 0;
    TextArray<200> Example {};
    std::int32_t HasExampleSound = 0;
    std::int32_t ExampleMeaningLength = 0;
    TextArray<200> ExampleMeaning {};

    std::u16string WordText() const { return FieldText(Word, WordLength); }
    std::u16string MeaningText() const { return FieldText(Meaning, MeaningLength); }
    std::u16string DescriptionText() const { return FieldText(Description, DescriptionLength); }
    std::u16string ExampleText() const { return FieldText(Example, ExampleLength); }
    std::u16string ExampleMeaningText() const { return FieldText(ExampleMeaning, ExampleMeaningLength); }
    void SetWord(std::u16string_view t) { WordLength = SetFieldText(Word, t); }
    void SetMeaning(std::u16string_view t) { MeaningLength = SetFieldText(Meaning, t); }
    void SetDescription(std::u16string_view t) { DescriptionLength = SetFieldText(Description, t); }
    void SetExample(std::u16string_view t) { ExampleLength = SetFieldText(Example, t); }
    void SetExampleMeaning(std::u16string_view t) { ExampleMeaningLength = SetFieldText(ExampleMeaning, t); }

    // A text whose length lies outside its field is cut to the field (at its first zero unit).
    void FitTextsToFields()
    {
        const auto fit = [](auto &field, std::int32_t &length) {
            if (length < 0 || static_cast<std::size_t>(length) >= field.size())
                length = SetFieldText(field, FieldText(field, length));
        };
        fit(Word, WordLength);
        fit(Meaning, MeaningLength);
        fit(Description, DescriptionLength);
        fit(Example, ExampleLength);
        fit(ExampleMeaning, ExampleMeaningLength);
    }

    bool IsCompleted() const { return ExerciseDone[DoneCompleted] == 1; }
    // Answered right in every exercise; the listening one counts only when there is a recording.
    bool IsDoneInAllExercises() const
    {
        return ExerciseDone[DoneMultichoiceGerman] == 1 && ExerciseDone[DoneMultichoiceEnglish] == 1 &&
               ExerciseDone[DoneConnect] == 1 && ExerciseDone[DoneSpelling] == 1 &&
               (ExerciseDone[DoneListening] == 1 || HasSound == 0);
    }
};

WordRecord DecodeWordRecord(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, WordRecord::Size> EncodeWordRecord(const WordRecord &record);

// "Verb", "Noun", "Adjective", "Other" by WordType; empty for any other value.
const char *WordTypeName(std::int32_t wordType);
