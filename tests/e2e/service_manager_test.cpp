// gwoman --headless under a service manager: the readiness protocol on a notification socket the
// test listens on, the journal's priorities, and the exit codes that decide about a restart.
#include "demo_installation.h"
#include "notify_socket.h"

#include "platform/ini_file.h"

#include <QFile>
#include <QProcess>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
