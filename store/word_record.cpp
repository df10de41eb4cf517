/*
 * Converts a word's record between its file bytes and WordRecord. Layout ties each field to its
 * byte offset once, and takes the io object as a parameter so that the same list can serve both
 * directions.
 */
#include "word_record.h"

#include "record_layout.h"

// Offsets are the file format and must run on without gaps: Word starts at 24 and its 200 two-byte
// units end at 424, where MeaningLength sits; ExampleMeaning at 1932 ends at 2332, the record's
// Size.
template <class Io> void Layout(const Io &io, WordRecord &r)
{
    io.Int32(0, r.WordId);
    io.Int32(4, r.EditorMark);
    io.Int32(8, r.EditorCode);
    io.Raw(12, r.Reserved12);
    io.Int32(20, r.WordLength);
    io.Text(24, r.Word);
    io.Int32(424, r.MeaningLength);
    io.Text(428, r.Meaning);
    io.Int32s(828, r.ExerciseDone);
    io.Int32s(908, r.CorrectCount);
    io.Raw(988, r.Reserved988);
    io.Int32(1216, r.WindowProgress);
    io.Int32(WordRecord::LearningStateOffset, r.LearningState);
    io.Int32(WordRecord::ListCountOffset, r.ListCount);
    io.Int32(1228, r.HasSound);
    io.Int32(1232, r.WordType);
    io.Int32(1236, r.DescriptionLength);
    io.Text(1240, r.Description);
    io.Int32s(1440, r.AskedCount);
    io.Int32(1520, r.ExampleLength);
    io.Text(1524, r.Example);
    io.Int32(1924, r.HasExampleSound);
    io.Int32(1928, r.ExampleMeaningLength);
    io.Text(1932, r.ExampleMeaning);
}

WordRecord DecodeWordRecord(std::span<const std::uint8_t> bytes)
{
    return DecodeRecord<WordRecord, WordRecord::Size>(bytes);
}

std::array<std::uint8_t, WordRecord::Size> EncodeWordRecord(const WordRecord &record)
{
    return EncodeRecord<WordRecord, WordRecord::Size>(record);
}

const char *WordTypeName(std::int32_t wordType)
{
    static const char *const names[] = {"Verb", "Noun", "Adjective", "Other"};
    // The range test comes before the index, so the default type -1 gives an empty string.
    return wordType >= 0 && wordType < 4 ? names[wordType] : "";
}
