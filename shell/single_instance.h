#pragma once
// One copy of the program per user and data folder: a second copy asks the first to come to the
// front and ends.
#include <QLocalServer>
#include <QString>

#include <functional>

class SingleInstance {
public:
    explicit SingleInstance(const QString &dataRoot);

    // True when another copy answered; it has been asked to raise its window.
    bool AskRunningCopyToRaise();
    // Starts listening; onRaise runs when a later copy asks.
    void Listen(std::function<void()> onRaise);

    static QString ServerName(const QString &dataRoot);

private:
    QString name_;
    QLocalServer server_;
};
