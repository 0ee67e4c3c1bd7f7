/*
 * Creates a uniquely named database on a test server through an admin connection and drops it
 * again on destruction, and provides helpers that split and rebuild ODBC connection texts. The
 * constructor runs CREATE DATABASE and keeps the resulting status. connectionSpec() swaps the
 * admin text's database key for the scratch name. The destructor drops the database only if
 * creation succeeded.
 */
#include "testsupport/scratch_database.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

// Opens a new connection for each statement, and returns the open error when that fails, otherwise
// the statement's status.
Status runAsAdmin(DbEngine engine, const QString& connection, const QString& sql)
{
    ConnectionSpec connectionSpec;
    connectionSpec.engine = engine;
    connectionSpec.target = connection;
    Database admin;
    Status r = admin.open(connectionSpec);
    return r ? admin.exec(sql) : r;
}

}  // namespace

namespace {

// The key of one "KEY=value" part, trimmed and upper-cased; a part without '=' is its own key.
QString keyOf(const QString& part) { return part.section(u'=', 0, 0).trimmed().toUpper(); }

}  // namespace

QString connectionValue(const QString& connectionText, const QStringList& keys)
{
    // Empty parts from doubled or trailing semicolons are skipped. The value keeps everything
    // after the first '=', so "PWD=a=b" gives "a=b".
    for (const QString& part : connectionText.split(u';', Qt::SkipEmptyParts)) {
        if (keys.contains(keyOf(part), Qt::CaseInsensitive))
            return part.section(u'=', 1);
    }
    return {};
}

QString withoutKeys(const QString& connectionText, const QStringList& keys)
{
    QStringList kept;
    for (const QString& part : connectionText.split(u';', Qt::SkipEmptyParts)) {
        if (!keys.contains(keyOf(part), Qt::CaseInsensitive))
            kept << part;
    }
    return kept.join(u';');
}

// Example: "DRIVER=x;DB=main" with "gwt_1" gives "DRIVER=x;DATABASE=gwt_1".
QString withDatabase(const QString& connectionText, const QString& database)
{
    return withoutKeys(connectionText, {QStringLiteral("DATABASE"), QStringLiteral("DB")}) +
           QStringLiteral(";DATABASE=") + database;
}

ScratchDatabase::ScratchDatabase(DbEngine engine, QString adminConnection)
    : engine_(engine), adminConnection_(std::move(adminConnection))
{
    // Process id plus 64 random bits as 16 zero-padded hex digits, so parallel test processes and
    // several objects in one process get different names.
    name_ = QStringLiteral("gwt_%1_%2")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    created_ = runAsAdmin(engine_, adminConnection_, QStringLiteral("CREATE DATABASE ") + name_);
}

ScratchDatabase::~ScratchDatabase()
{
    if (!created_)
        return;
    // PostgreSQL refuses to drop a database that still has sessions; FORCE ends them.
    const QString force = engine_ == DbEngine::PostgreSql ? QStringLiteral(" WITH (FORCE)") : QString();
    // A destructor cannot fail a test; a scratch database left behind is only disk space.
    (void)runAsAdmin(engine_, adminConnection_, QStringLiteral("DROP DATABASE ") + name_ + force);
}

ConnectionSpec ScratchDatabase::connectionSpec() const
{
    ConnectionSpec connectionSpec;
    connectionSpec.engine = engine_;
    connectionSpec.target = withDatabase(adminConnection_, name_);
    return connectionSpec;
}
