#pragma once
// Where the program finds the learner's data and its own support files.
#include <QString>
#include <QStringList>

// <Documents>/Brixel Software/Brixel's Vokabo/
QString DefaultDataRoot();
// The value of --data-root DIR (or --data-root=DIR) when given, else the default; ends with '/'.
QString DataRootFromArguments(const QStringList &arguments);
// The folder holding dlls/, res/, help/ and word_files/: the executable's own folder in the build
// tree, <prefix>/share/vokabo/ once installed.
QString StartFolder();
