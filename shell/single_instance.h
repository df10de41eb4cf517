#pragma once
// One copy of the program per user and data folder: a second copy asks the first to come to the
// front, or to import the files it was given, and ends.
#include <QLocalServer>
#include <QString>
#include <QStringList>

#include <functional>

class SingleInstance {
public:
    explicit SingleInstance(const QString &dataRoot);

    // True when another copy answered; it has been asked to raise its window.
    bool AskRunningCopyToRaise();
    // True when another copy answered; it has been handed the files to import (absolute paths).
    bool HandOverFiles(const QStringList &files);
    // Starts listening; onRaise or onImport runs when a later copy asks.
    void Listen(std::function<void()> onRaise, std::function<void(const QStringList &files)> onImport = {});

    // The socket's absolute path in the user's runtime folder; empty when no private folder exists.
    // The server removes it when it closes.
    static QString ServerName(const QString &dataRoot);

private:
    bool Send(const QByteArray &request);

    QString name_;
    QLocalServer server_;
};
