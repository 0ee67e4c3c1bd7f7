#pragma once
// A real gwoman --headless on a demo installation of one engine, with omsim as its base station,
// and what the tests read back from the database and the handhelds' screens.
#include "engine_installation.h"
#include "gateway_process.h"
#include "simulated_waiter.h"

#include "testsupport/engine_test_target.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

// The handhelds of the road tests: a touch one (Vroni's) and a keypad one (Sepp's).
constexpr qint32 kMax = 11;
constexpr qint32 kLeo = 13;

// Number of rows a query counts (-1 when it failed).
inline qint64 countOf(const ConnectionSpec& database, const QString& sql, const QVariantList& binds = {})
{
    Database db;
    if (!db.open(database).ok())
        return -1;
    Rows rows = db.query(sql, binds);
    return rows.next() ? rows.integer(QStringLiteral("n")) : -1;
}

// The order pad's lines on a touch handheld's display: cursor (or blank), quantity, "x", name.
inline QStringList padLines(const QJsonObject& screen)
{
    static const QRegularExpression padLine(QStringLiteral("^[ >]\\d+x"));
    return ScreenRows(screen).filter(padLine);
}

inline QString rowsOf(const QJsonObject& screen) { return ScreenRows(screen).join(QStringLiteral(" | ")); }

// The paper a handheld's belt printer put out, with the moment of printing made neutral.
inline QString beltPaperText(const QJsonObject& screen)
{
    QString text;
    for (const QJsonValue line : screen.value(QStringLiteral("paper")).toArray())
        text += line.toString() + u'\n';
    text.replace(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}")), QStringLiteral("TT.MM.JJJJ"));
    text.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d")), QStringLiteral("hh:mm"));
    return text;
}

// A gateway, its base station and a demo installation on one engine. Each test has its own three
// TCP ports (one per engine), so engines and tests can run side by side.
class RoadFixture : public testing::TestWithParam<EngineCase> {
protected:
    explicit RoadFixture(quint16 firstPort) : firstPort_(firstPort) {}

    void SetUp() override
    {
        const EngineCase& c = GetParam();
        const QString admin = c.serverVariable ? qEnvironmentVariable(c.serverVariable) : QString();
        if (c.serverVariable && admin.isEmpty()) {
            if (qEnvironmentVariable("GW_REQUIRE_SERVERS") == u"1")
                FAIL() << c.serverVariable << " is not set but GW_REQUIRE_SERVERS=1";
            GTEST_SKIP() << c.serverVariable << " not set";
        }
        install = std::make_unique<EngineInstallation>(c.engine, admin);
        ASSERT_EQ(install->error(), QString());
        ASSERT_TRUE(install->setStationPort("L").ok());
        const DemoInstallation& files = install->files();
        const quint16 port = firstPort_ + quint16(c.engine == DbEngine::Sqlite ? 0 : c.engine == DbEngine::PostgreSql ? 1 : 2);
        files.setIni("ORDERMAN", "LANHOST", "127.0.0.1");
        files.setIni("ORDERMAN", "LANPORT", QString::number(port));
        files.setIni("ORDERMAN", "KELLNER1", "3");  // the first handheld to log on: Vroni
        files.setIni("ORDERMAN", "KELLNER2", "2");  // the second: Sepp
        beforeGatewayStarts(files);
        if (HasFatalFailure())
            return;

        station = std::make_unique<SimulatorProcess>(port, false);
        ASSERT_FALSE(station->listening().isEmpty()) << "omsim did not start (port " << port << " taken?)";
        startGateway(QStringLiteral("gwoman.log"));
    }

    // What a test sets up in the installation before the gateway reads it.
    virtual void beforeGatewayStarts(const DemoInstallation&) {}

    // The demo's kitchen ports are relative FILE: archives, which belong in the program folder
    // wherever the gateway runs: it runs in "/", as a service does, where it could not write them.
    // The child takes the directory at its start, so the test's own is changed only for that moment.
    void startGateway(const QString& logName)
    {
        const DemoInstallation& files = install->files();
        const QString testDir = QDir::currentPath();
        QDir::setCurrent(QDir::rootPath());
        gateway = std::make_unique<GatewayProcess>(files.windowsDir(), files.path(logName), gatewayEnvironment);
        QDir::setCurrent(testDir);
        // After a restart the station first reports the old gateway gone.
        const QJsonObject connected = station->await([](const QJsonObject& line) {
            return line.value("event").toString() == u"gateway" && line.value("connected").toBool();
        });
        ASSERT_FALSE(connected.isEmpty()) << qPrintable(gateway->log());
    }

    void TearDown() override
    {
        if (gateway) {
            EXPECT_EQ(gateway->countInLog("SQL-FEHLER"), 0) << qPrintable(gateway->log());
        }
    }

    QString log() const { return gateway ? gateway->log() : QString(); }
    QStringList archives() const
    {
        return QDir(install->files().programDir()).entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name);
    }

    std::unique_ptr<EngineInstallation> install;
    QProcessEnvironment gatewayEnvironment;  // set before the gateway starts
    std::unique_ptr<SimulatorProcess> station;
    std::unique_ptr<GatewayProcess> gateway;

private:
    quint16 firstPort_;
};

