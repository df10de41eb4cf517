#pragma once
// A PulseAudio server of the test's own, with a null sink and a null source, so a test may
// stop and kill it while the program uses it. It must start before the process first
// touches Qt Multimedia, which connects to the server once and then keeps that connection.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <sys/types.h>

namespace testfix {

class PrivateSoundServer {
public:
    // False (with why()) when no server could be started here.
    bool Start()
    {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty() || QStandardPaths::findExecutable("pactl").isEmpty())
            return Fail("pulseaudio or pactl is not installed");
        if (!runtime_.isValid()) return Fail("no temporary folder");
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        qunsetenv("PULSE_SERVER");
        // Once the test has killed the server, reconnecting must not start another one.
        QFile clientConf(runtime_.path() + "/client.conf");
        if (!clientConf.open(QIODevice::WriteOnly) || clientConf.write("autospawn = no\n") < 0)
            return Fail("no client configuration");
        clientConf.close();
        qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(clientConf.fileName()));
        if (!Run("pulseaudio", {"--daemonize=yes", "--exit-idle-time=-1", "-n",
                                "--load=module-null-sink sink_name=null", "--load=module-native-protocol-unix"}))
            return Fail("pulseaudio did not start");
        for (int i = 0; i < 50 && !Run("pactl", {"info"}); ++i) QThread::msleep(100);
        QFile pidFile(runtime_.path() + "/pulse/pid");
        if (!pidFile.open(QIODevice::ReadOnly)) return Fail("pulseaudio wrote no pid file");
        pid_ = pidFile.readAll().trimmed().toInt();
        if (pid_ <= 0 || !Run("pactl", {"load-module", "module-null-source", "source_name=nullsrc"}) ||
            !Run("pactl", {"set-default-source", "nullsrc"}) || !Run("pactl", {"set-default-sink", "null"}))
            return Fail("the null devices could not be set up");
        return true;
    }

    ~PrivateSoundServer() { Kill(); }

    void Pause() { Signal(SIGSTOP); }
    void Resume() { Signal(SIGCONT); }
    void Kill()
    {
        Signal(SIGCONT);
        Signal(SIGKILL);
        pid_ = 0;
    }
    const QString &why() const { return why_; }

private:
    bool Fail(const QString &why)
    {
        why_ = why;
        return false;
    }
    static bool Run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    void Signal(int sig)
    {
        if (pid_ > 0) ::kill(pid_, sig);
    }

    QTemporaryDir runtime_;
    pid_t pid_ = 0;
    QString why_;
};

}  // namespace testfix
