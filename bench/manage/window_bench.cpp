/*
 * Brings up what a window benchmark needs before it opens a management window: kit, loaded store
 * and a main window for the host.
 */
#include "window_bench.h"

#include "../bench_writes.h"
#include "store.h"

#include "data_root.h"
#include "fonts.h"
#include "kit_setup.h"
#include "manage_host.h"
#include "options.h"
#include "word_files.h"
#include "words.h"

namespace benchwindows {

void SetUpKit()
{
    kit::RegisterKitFonts();
    kit::InitialiseKit(QStringLiteral(VOKABO_BUILD_OUT_DIR));
}

void LoadStore(const std::string &root)
{
    SetDataRoot(CurrentStore(), root);
    LoadOptions(CurrentStore());
    LoadWordRegistry(CurrentStore());
    benchwrites::Must(LoadListRegistry(CurrentStore()));
}

MainWindowStandIn::MainWindowStandIn()
{
    window_.setGeometry(0, 0, 600, 600);
    window_.show();
    // The host is given the address of a member, so this object has to outlive the windows that
    // use it.
    manage::Host().mainWindow = &window_;
}

}  // namespace benchwindows
