// gwoman --headless under a service manager: the readiness protocol on a notification socket the
// test listens on, the journal's priorities, and the exit codes that decide about a restart.
#include "demo_installation.h"

#include "platform/ini_file.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A datagram socket where systemd would listen: NOTIFY_SOCKET names it.
class NotifySocket {
public:
    explicit NotifySocket(const QString& path) : path_(path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~NotifySocket() { ::close(fd_); }

    bool bound() const { return bound_; }
    const QString& path() const { return path_; }

    // Collects messages until one holds `state` or the time is up; returns everything received.
    QString waitFor(const QString& state, int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!received_.contains(state) && !deadline.hasExpired()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, int(std::min<qint64>(deadline.remainingTime(), 500))) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0)
                received_ += QString::fromUtf8(buffer, n) + u'\n';
        }
        return received_;
    }

private:
    QString path_;
    int fd_ = -1;
    bool bound_ = false;
    QString received_;
};

class ServiceManagerRun : public ::testing::Test {
protected:
    DemoInstallation install;
    QString stderrFile = install.path("stderr.txt");

    void SetUp() override { ASSERT_EQ(install.error(), QString()); }

    // The gateway with its standard error in a file; `journal` tells it that file is the journal.
    std::unique_ptr<QProcess> start(const QString& notifySocket, bool journal = false)
    {
        QFile(stderrFile).open(QIODevice::WriteOnly | QIODevice::Truncate);
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVEX_WINDIR", install.windowsDir());
        if (!notifySocket.isEmpty())
            env.insert("NOTIFY_SOCKET", notifySocket);
        env.remove("JOURNAL_STREAM");
        struct stat st {};
        if (journal && ::stat(QFile::encodeName(stderrFile).constData(), &st) == 0)
            env.insert("JOURNAL_STREAM", QStringLiteral("%1:%2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino)));
        p->setProcessEnvironment(env);
        p->setStandardErrorFile(stderrFile, QIODevice::Append);
        p->start(GW_GWOMAN_EXE, {"--headless"});
        return p;
    }

    QString standardError() const
    {
        QFile f(stderrFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(ServiceManagerRun, ReportsReadyWithItsStatusAndStopping)
{
    NotifySocket socket(install.path("notify"));
    ASSERT_TRUE(socket.bound());
    auto gateway = start(socket.path());
    const QString messages = socket.waitFor("READY=1");
    ASSERT_TRUE(messages.contains("READY=1")) << qPrintable(messages) << qPrintable(standardError());
    // The status comes before readiness, so the manager never shows a ready gateway without it.
    EXPECT_LT(messages.indexOf("STATUS="), messages.indexOf("READY=1")) << qPrintable(messages);
    EXPECT_TRUE(messages.contains("STATUS=Basisstation getrennt, 0 Handhelds angemeldet, Datenbank MS-JET"))
        << qPrintable(messages);
    // Ready means the start sequence is over: the main window's line is in the log by then.
    EXPECT_TRUE(standardError().contains("Hauptfenster bereit")) << qPrintable(standardError());

    ::kill(pid_t(gateway->processId()), SIGTERM);
    EXPECT_TRUE(socket.waitFor("STOPPING=1").contains("STOPPING=1"));
    ASSERT_TRUE(gateway->waitForFinished(20000));
    EXPECT_EQ(gateway->exitCode(), 0);
}

// Errors reach the journal as err and warnings as warning, without the log's own time stamp; a
// configuration error ends with 78, which the unit does not restart.
TEST_F(ServiceManagerRun, JournalLinesCarryPrioritiesAndConfigurationErrorsEndWith78)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString line;
    } cases[] = {
        {"register number too large", [&] { install.setIni("SETUP", "KASSNR", "99999999999"); },
         "<3>00000  FEHLER: Die Kassennummer KASSNR=99999999999"},
        {"missing database file", [&] {
             install.setIni("SETUP", "KASSNR", "1");
             QFile::remove(install.databasePath());
         },
         "<4>00000  WARNUNG: Die Datenbank wurde nicht im konfigurierten Verzeichnis"},
    };
    for (const Case& c : cases) {
        c.spoil();
        auto gateway = start({}, true);
        ASSERT_TRUE(gateway->waitForFinished(20000)) << c.name;
        EXPECT_EQ(gateway->exitCode(), 78) << c.name;
        const QString log = standardError();
        EXPECT_TRUE(log.contains(c.line)) << c.name << ": " << qPrintable(log);
        EXPECT_TRUE(log.startsWith("<6>00000  Lese INI...")) << c.name << ": " << qPrintable(log);
    }
}

}  // namespace
