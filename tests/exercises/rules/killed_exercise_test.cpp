// A program killed in the middle of an exercise: the study history still reads (a torn last
// record is left out), the store keeps its rules, and the next program appends where it ended.
#include "multichoice_fixture.h"
#include "store.h"

#include "study_history.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace exercises;

namespace {

class KilledExerciseTest : public MultichoiceTest {};

TEST_F(KilledExerciseTest, HistoryReadsAndTheStoreKeepsItsRules)
{
    MakeFile(5, u"Other");
    const auto [list, words] = MakeFile(8, u"Mine");
    WriteOptions(Kind::MCK, Plain());
    std::size_t before = 0;
    for (const int killAfterMs : {3, 11, 29, 57}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Answers without end, right and wrong in turn, until killed; never syncs.
            MultichoiceEngine &e = Make(Kind::MCK);
            if (!e.Start(list, false, true)) _exit(3);
            for (int i = 0;; ++i) {
                e.SetUpQuestion(i % e.OriginalCount());
                e.CheckAnswer(i % 3 == 0 ? WrongRow() : e.CorrectPosition());
            }
        }
        // Killed some time after its first new answer reached the history.
        const std::string log = Root() + HistoryFile;
        const auto grown = [&] {
            std::error_code ec;
            return std::filesystem::file_size(log, ec) > HistoryHeaderSize + before * HistoryRecordSize && !ec;
        };
        for (int waited = 0; waited < 10000 && !grown(); ++waited) usleep(1000);
        usleep(static_cast<useconds_t>(killAfterMs) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the exercise ended by itself";

        SCOPED_TRACE(killAfterMs);
        const HistoryRead h = ReadStudyHistory(Root());
        EXPECT_TRUE(h.problem.empty()) << h.problem;
        EXPECT_EQ(h.badRecords, 0u);
        EXPECT_GT(h.records.size(), before);
        for (const HistoryRecord &r : h.records) {
            EXPECT_EQ(r.kind, HistoryKind::Answer);
            EXPECT_EQ(r.wordFile, list);
        }
        before = h.records.size();
        for (const auto &problem : VerifyStore(Root())) ADD_FAILURE() << problem;
    }
    // The next program cuts what a kill may have torn and goes on.
    RecordAnswer(CurrentStore(), list, words[0], 1, true);
    EXPECT_TRUE(SyncStudyHistory(CurrentStore()));
    const HistoryRead after = ReadStudyHistory(Root());
    EXPECT_EQ(after.tornBytes, 0u);
    EXPECT_EQ(after.records.size(), before + 1);
    CloseStudyHistory(CurrentStore());
}

}  // namespace
