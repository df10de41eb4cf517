#pragma once
// The questions and answers for learners, shown in a window of the program.
#include <QString>

class QWidget;

// Opens (or brings to the front) the help window on the given page, at a section when one is named.
QWidget *OpenHelpWindow(QWidget *owner, const QString &page, const QString &section = {});
