#include "history_generator.h"

#include "store_generator.h"

#include "../bench_writes.h"

#include "binary_io.h"
#include "study_history.h"

#include <random>
#include <vector>

namespace benchstore {

std::size_t GenerateHistory(const std::string &root, std::int64_t end)
{
    std::mt19937 random(2026);
    std::vector<HistoryRecord> records;
    records.reserve(2'100'000);
    const std::int32_t words = FileCount * MembersPerFile;
    std::int32_t graduated = 0;  // words 1..graduated have graduated, in order
    std::vector<std::uint32_t> graduationTimes;
    std::size_t readmitted = 0;
    for (int day = 0; day < HistoryDays; ++day) {
        // The evening's study, from 18:00, a few seconds per answer.
        auto t = static_cast<std::uint32_t>(end - std::int64_t {HistoryDays - day} * 86400 + 18 * 3600);
        // Less on two days a week, now and then a day off (none in the last weeks: a streak
        // runs up to yesterday), and first tries right more often as the months go by.
        const bool dayOff = random() % 25 == 0 && day < HistoryDays - 30;
        const int answers = dayOff ? 0 : (day % 7 >= 5 ? 1200 : 2600) + static_cast<int>(random() % 1200);
        const unsigned rightPercent = 65 + 20u * static_cast<unsigned>(day) / HistoryDays;
        for (int i = 0; i < answers; ++i, t += 2) {
            // The learning lists hold the next words to graduate.
            const std::int32_t word = 1 + (graduated + static_cast<std::int32_t>(random() % 400)) % words;
            const std::int32_t file = 1 + (word - 1) / MembersPerFile;
            HistoryRecord r {t,
                             word,
                             file,
                             0,
                             0,
                             HistoryKind::Answer,
                             static_cast<std::uint8_t>(random() % 6),
                             random() % 100 < rightPercent};
            if (r.exercise == 0) {
                r.kind = HistoryKind::Shown;
                r.wordFile = -1;
                r.right = false;
            }
            records.push_back(r);
        }
        for (int g = 0; g < (dayOff ? 0 : 70) && graduated < words; ++g, t += 2) {
            ++graduated;
            records.push_back({t, graduated, 1 + (graduated - 1) / MembersPerFile, WindowSize, 0,
                               HistoryKind::Graduated, NoExercise, false});
            graduationTimes.push_back(t);
        }
        // Words completed some three months ago come back at the day's start.
        for (; readmitted < graduationTimes.size() && graduationTimes[readmitted] + 91u * 86400 < t;
             ++readmitted, t += 1) {
            const auto word = static_cast<std::int32_t>(readmitted + 1);
            records.push_back(
                {t, word, 1 + (word - 1) / MembersPerFile, WindowSize, 0, HistoryKind::Readmitted, NoExercise, false});
        }
    }
    binio::Bytes bytes = HistoryHeaderBytes();
    bytes.resize(HistoryHeaderSize + records.size() * HistoryRecordSize);
    for (std::size_t i = 0; i < records.size(); ++i)
        EncodeHistoryRecord(records[i], bytes.data() + HistoryHeaderSize + i * HistoryRecordSize);
    benchwrites::Must(binio::WriteNewFile(root + HistoryFile, bytes));
    return records.size();
}

}  // namespace benchstore
