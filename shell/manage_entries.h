#pragma once

struct Store;
// Hands the management windows what they need of the main window and registers the main
// window's ways into them.
class MainWindow;

// Before the main window is built (its buttons follow the entries).
void RegisterManageWindows(Store &store);
// Once it exists (and every other window has registered): the owner of the management windows.
void AttachManageWindows(MainWindow *window);
