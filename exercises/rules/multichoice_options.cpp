/*
 * Keeps one options record per multiple-choice kind in memory and moves it to and from the current
 * store. Loading fills the shared record and then repairs it in place, while saving writes it as
 * it stands and passes the result to StoreReport.
 */
#include "multichoice_options.h"
#include "store.h"
#include "store_host.h"

namespace exercises {

MultichoiceOptions &ProgramOptions(MultichoiceKind kind)
{
    static MultichoiceOptions records[3];
    return records[static_cast<int>(kind)];
}

void LoadMultichoiceOptions(MultichoiceKind kind)
{
    ReadMultichoiceOptions(CurrentStore(), kind, ProgramOptions(kind));
    // A repaired value reaches the store only with the next save.
    KeepInRange(ProgramOptions(kind));
}

void SaveMultichoiceOptions(MultichoiceKind kind)
{
    StoreReport(CurrentStore(), WriteMultichoiceOptions(CurrentStore(), kind, ProgramOptions(kind)));
}

void KeepInRange(MultichoiceOptions &o)
{
    const MultichoiceOptions d = MultichoiceOptions::Defaults();
    const auto flag = [](std::int32_t &v, std::int32_t fallback) {
        if (v != 0 && v != 1) v = fallback;
    };
    flag(o.bolAutoprogress, d.bolAutoprogress);
    flag(o.bolPlayRecording, d.bolPlayRecording);
    flag(o.bolTrainingMode, d.bolTrainingMode);
    flag(o.bolExerciseAlone, d.bolExerciseAlone);
    // Only negative delays are replaced; there is no upper limit.
    if (o.intAutoprogressDelay < 0) o.intAutoprogressDelay = d.intAutoprogressDelay;
    if (o.intChoicesFromCurrentList < 0 || o.intChoicesFromCurrentList > 4)
        o.intChoicesFromCurrentList = d.intChoicesFromCurrentList;
}

}  // namespace exercises
