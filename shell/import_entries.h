#pragma once
// Hands the import windows what they need of the program and opens them from the main window.
class MainWindow;

// Before the main window is built (its buttons follow what is registered).
void RegisterImportWindows();
// Once it stands: the owner of the import windows.
void AttachImportWindows(MainWindow *window);
