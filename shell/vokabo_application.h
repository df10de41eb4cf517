#pragma once
// The program's application object: a word record found damaged while the learner works is shown
// as a message and the windows working on it close, instead of the program ending. Also the box of
// the errors that do end the program.
#include "fatal_error.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>
#include <string>

class VokaboApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// Shows the damage message and closes every window but the main window, which is enabled again.
void ReportDamagedRecord(const std::string &message);

// The system message box for a fatal error; its text is plain, never rich text.
std::unique_ptr<QMessageBox> FatalErrorBox(const FatalErrorInfo &info, QWidget *owner);
