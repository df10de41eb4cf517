/*
 * Readies the data folder and then loads it, in two calls. StartStore takes the lock before the
 * steps that prepare files and finish interrupted work, then reads the options and checks the
 * store; a step that fails sets result and message and ends the start. LoadStore belongs after a
 * Ready result, because it loads what StartStore has checked.
 */
#include "store_start.h"

#include "app_paths.h"
#include "binary_io.h"
#include "clock.h"
#include "data_root.h"
#include "fatal_error.h"
#include "option_slots.h"
#include "options.h"
#include "random_source.h"
#include "recording_batch.h"
#include "store.h"
#include "word_file_batch.h"
#include "word_files.h"
#include "words.h"

#include <filesystem>

const char *const NoOptionsMessage =
    "A critical configuation file can not be found.\nPlease reinstall Brixel's Vokabo.";

StoreStart StartStore(Store &store, const std::string &root)
{
    // Members are destroyed in reverse order, so the trash thread is joined before the lock object
    // goes.
    StoreStart start;
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    start.lock = DataRootLock::TryAcquire(root);
    if (!start.lock.Held()) {
        start.result = start.lock.ReadOnly() ? StartResult::ReadOnly : StartResult::InUse;
        start.message =
            start.lock.ReadOnly() ? DataRootReadOnlyMessage(root, start.lock.Error()) : DataRootInUseMessage(root);
        // The root is still set, so paths resolve for a caller that only reads.
        SetDataRoot(store, root);
        return start;
    }
    NameDataRootInRepairHint(QString::fromStdString(root) == DefaultDataRoot() ? std::string() : root);
    // An import or delete killed half way is completed or dropped before anything reads the store.
    const WriteResult prepared =
        Then(Then(Then(PrepareDataFolders(store, root), [&] { return FinishInterruptedBatch(store); }),
                  [&] { return FinishInterruptedDelete(store); }),
             [] { return sound::FinishInterruptedRecordings(); });
    if (!prepared) {
        start.result = StartResult::WriteFailed;
        start.message = prepared.Message();
        return start;
    }
    // Files nothing names any longer: one that cannot be removed now is tried again next start.
    start.trashEmptier = std::jthread([trash = TrashFolder(store)] { (void)binio::EmptyFolder(trash); });
    if (!LoadOptions(store)) {
        start.result = StartResult::NoOptions;
        start.message = NoOptionsMessage;
        return start;
    }
    start.damage = CheckStoreFiles(DataRoot(store));
    // Sizes are checked only if the first check found nothing and a word file is selected. A
    // negative option must not reach the cast, which would make it a huge number.
    if (start.damage.empty() && GetOption(store, OptionSlot::SelectedWordFile) >= 0)
        start.damage =
            CheckMemberSizes(DataRoot(store), static_cast<std::size_t>(GetOption(store, OptionSlot::SelectedWordFile)));
    if (!start.damage.empty()) {
        const StoreProblem &first = start.damage.front();
        start.result = StartResult::Damaged;
        start.message =
            "The file \"" + DataRoot(store) + first.file + "\" is damaged: it " + first.what + "." + RepairHint;
    }
    return start;
}

WriteResult LoadStore(Store &store)
{
    // A clock that stands still gives the same seed on every run.
    SeedRandom(static_cast<std::uint32_t>(TheClock(store).Now()));
    LoadWordRegistry(store);
    return LoadListRegistry(store);
}
