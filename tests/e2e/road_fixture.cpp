#include "road_fixture.h"

#include <QDir>
#include <QRegularExpression>

qint64 countOf(const ConnectionSpec& database, const QString& sql, const QVariantList& binds)
{
    Database db;
    if (!db.open(database).ok())
        return -1;
    Rows rows = db.query(sql, binds);
    return rows.next() ? rows.integer(QStringLiteral("n")) : -1;
}

QStringList padLines(const QJsonObject& screen)
{
    static const QRegularExpression padLine(QStringLiteral("^[ >]\\d+x"));
    return ScreenRows(screen).filter(padLine);
}

QString rowsOf(const QJsonObject& screen) { return ScreenRows(screen).join(QStringLiteral(" | ")); }

void RoadFixture::SetUp()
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

    station = std::make_unique<SimulatorProcess>(port, false);
    ASSERT_FALSE(station->listening().isEmpty()) << "omsim did not start (port " << port << " taken?)";
    // The demo's kitchen ports are FILE: archives relative to the working directory: the
    // gateway runs in the program folder, as the suite's programs do. The child takes the
    // directory at its start, so the test's own is changed only for that moment.
    const QString testDir = QDir::currentPath();
    QDir::setCurrent(files.programDir());
    gateway = std::make_unique<GatewayProcess>(files.windowsDir(), files.path("gwoman.log"));
    QDir::setCurrent(testDir);
    ASSERT_TRUE(station->awaitEvent("gateway").value("connected").toBool()) << qPrintable(gateway->log());
}

void RoadFixture::TearDown()
{
    if (gateway) {
        EXPECT_EQ(gateway->countInLog("SQL-FEHLER"), 0) << qPrintable(gateway->log());
    }
}

QStringList RoadFixture::archives() const
{
    return QDir(install->files().programDir()).entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name);
}
