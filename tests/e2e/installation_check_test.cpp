// gwoman --check on the demo installation and on installations an installer could get wrong:
// one report line per finding, exit 0 when the gateway may start, 78 when it may not.
#include "demo_installation.h"

#include "platform/database.h"

#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

// gwoman --check on `install`: its exit code and its report.
struct CheckOutcome {
    // Stays -1, with an empty report, when the check does not finish within 60 seconds, so the
    // exit code expectation fails visibly.
    int exitCode = -1;
    QString report;
};

// Only standard output counts as the report; standard error is not read.
CheckOutcome RunCheck(const DemoInstallation& install)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVEX_WINDIR", install.windowsDir());
    p.setProcessEnvironment(env);
    p.start(GW_GWOMAN_EXE, {"--check"});
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// Changes the demo database file directly through the embedded engine. A failed ASSERT returns
// from this helper only, and the case still runs its check.
void UpdateDemo(const DemoInstallation& install, const QString& statement)
{
    Database db;
    ASSERT_TRUE(db.open({DbEngine::Sqlite, install.databasePath(), {}, {}, 0}).ok());
    ASSERT_TRUE(db.exec(statement).ok()) << qPrintable(statement);
    db.close();
}

TEST(InstallationCheck, TheDemoInstallationIsFitToStartAndNothingIsCreated)
{
    const DemoInstallation install;
    ASSERT_EQ(install.error(), QString());
    const CheckOutcome o = RunCheck(install);
    EXPECT_EQ(o.exitCode, 0) << qPrintable(o.report);
    // Each report line starts with its level padded to nine characters: OK plus seven blanks,
    // WARNUNG and HINWEIS plus two, FEHLER plus three.
    EXPECT_TRUE(o.report.contains("OK       Datenbank geöffnet: Typ MS-JET")) << qPrintable(o.report);
    EXPECT_TRUE(o.report.contains("OK       Küchendrucker 1 (systemhw.kuebonport1 = FILE:KUECHE.TXT) erreichbar"))
        << qPrintable(o.report);
    EXPECT_TRUE(o.report.contains("OK       Bondrucker (systemhw.bondruckport = FILE:BON.TXT) erreichbar"))
        << qPrintable(o.report);
    // The verdict is the last line of the report, ended by a newline.
    EXPECT_TRUE(o.report.endsWith("OK       Die Installation ist startbereit.\n")) << qPrintable(o.report);
    EXPECT_FALSE(o.report.contains("FEHLER")) << qPrintable(o.report);
    // A check run by root must not leave a key the service cannot read: it makes none.
    EXPECT_TRUE(o.report.contains("HINWEIS  Der Belegschlüssel")) << qPrintable(o.report);
    // The HINWEIS line above stands for the missing key; the check itself must not create
    // receipt.key.
    EXPECT_FALSE(QFile::exists(install.windowsDir() + "/receipt.key"));
}

// Each case spoils its own fresh installation, so no change reaches the next case. A WARNUNG alone
// leaves exit 0, except the missing database, which the test expects with 78, like each FEHLER.
TEST(InstallationCheck, BrokenInstallationsAreReportedWithTheirExitCode)
{
    using Spoil = std::function<void(const DemoInstallation&)>;
    struct Case {
        const char* name;
        Spoil spoil;
        int exitCode;
        // The expected report line; %1 is replaced with this case's WIRTEX.INI path before
        // comparing.
        QString line;
    } cases[] = {
        {"missing database", [](const DemoInstallation& i) { QFile::remove(i.databasePath()); }, 78,
         "WARNUNG  Die Datenbank wurde nicht im konfigurierten Verzeichnis"},
        // The exact comparison stays: the embedded file is used, and the installer is told.
        {"wrong-case type", [](const DemoInstallation& i) { i.setIni("DATABASE", "TYP", "postgresql"); }, 0,
         "WARNUNG  Der Datenbanktyp TYP=postgresql in %1 gilt nur als \"PostgreSql\" geschrieben; so wird die "
         "eingebettete Datenbankdatei verwendet."},
        {"register number no number", [](const DemoInstallation& i) { i.setIni("SETUP", "KASSNR", "Kasse1"); }, 0,
         "WARNUNG  Die Kassennummer KASSNR=Kasse1 in %1 ist keine Zahl; das Programm läuft als Kasse 0."},
        // Port 27801: nothing listens there.
        {"unreachable network printer",
         [](const DemoInstallation& i) { UpdateDemo(i, "UPDATE systemhw SET kuebonport3 = 'TCP:127.0.0.1:27801'"); },
         78, "FEHLER   Küchendrucker 3 (systemhw.kuebonport3 = TCP:127.0.0.1:27801): "},
        {"garbage target", [](const DemoInstallation& i) { UpdateDemo(i, "UPDATE systemhw SET kuebonport2 = 'KUECHE'"); },
         78,
         "FEHLER   Küchendrucker 2 (systemhw.kuebonport2 = KUECHE): Ausdruck nicht möglich. Unzulässige Einstellung "
         "für Ausgabe: >KUECHE<"},
        {"unreadable key",
         [](const DemoInstallation& i) {
             // A key file that exists but holds plain text, so the check tries to load it and
             // fails.
             QFile key(i.windowsDir() + "/receipt.key");
             ASSERT_TRUE(key.open(QIODevice::WriteOnly));
             key.write("kein Schlüssel\n");
         },
         78, "FEHLER   Der Belegschlüssel kann nicht geladen werden."},
    };
    for (const Case& c : cases) {
        const DemoInstallation install;
        ASSERT_EQ(install.error(), QString());
        c.spoil(install);
        const CheckOutcome o = RunCheck(install);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.name << "\n" << qPrintable(o.report);
        EXPECT_TRUE(o.report.contains(QString(c.line).replace("%1", install.iniPath()))) << c.name << "\n" << qPrintable(o.report);
    }
}

}  // namespace
