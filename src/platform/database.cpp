#include "platform/database.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

QAtomicInt connectionCounter;

SqlResult fromError(const QSqlError& e, const QString& source)
{
    bool numeric = false;
    int number = e.nativeErrorCode().split(u' ').value(0).toInt(&numeric);
    if (!numeric || number == 0)
        number = -1;
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    return SqlResult::failure(number, text, source);
}

bool isTextKind(int typeId)
{
    return typeId == QMetaType::QString || typeId == QMetaType::QChar || typeId == QMetaType::UnknownType;
}

}  // namespace

// ---------------------------------------------------------------- Rows

Rows::Rows(QSqlQuery query, SqlResult result) : query_(std::move(query)), result_(std::move(result)) {}

bool Rows::next() { return result_.ok && query_.isActive() && query_.next(); }

QVariant Rows::raw(const QString& field) const { return query_.value(field); }

bool Rows::isNull(const QString& field) const
{
    const QVariant v = raw(field);
    return !v.isValid() || v.isNull();
}

QVariant Rows::value(const QString& field) const
{
    const QVariant v = raw(field);
    const int kind = query_.record().field(field).metaType().id();
    if (!v.isValid() || v.isNull()) {
        switch (kind) {
        case QMetaType::Bool: return false;
        case QMetaType::QDate:
        case QMetaType::QDateTime: return QDate(1900, 1, 1);
        default: return isTextKind(kind) ? QVariant(QString()) : QVariant(0);
        }
    }
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return v;
}

QString Rows::text(const QString& field) const
{
    const QVariant v = raw(field);
    return (v.isValid() && !v.isNull()) ? v.toString().trimmed() : QString();
}

qint64 Rows::integer(const QString& field) const
{
    const QVariant v = raw(field);
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    return ok ? i : qint64(v.toDouble());
}

double Rows::number(const QString& field) const
{
    const QVariant v = raw(field);
    return (v.isValid() && !v.isNull()) ? v.toDouble() : 0.0;
}

bool Rows::flag(const QString& field) const { return SqlDialect::toBool(raw(field)); }

QDate Rows::date(const QString& field) const { return dateTime(field).date(); }

QDateTime Rows::dateTime(const QString& field) const
{
    const QVariant v = raw(field);
    if (!v.isValid() || v.isNull())
        return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // Text from the embedded file: ISO date or date-time.
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
    return dt.isValid() ? dt : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

// ---------------------------------------------------------------- Database

Database::Database()
    : connectionName_(QStringLiteral("gw-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database() { close(); }

SqlResult Database::open(const ConnectionSpec& spec)
{
    close();
    dialect_ = SqlDialect(spec.engine);
    const bool sqlite = spec.engine == DbEngine::Sqlite;
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QODBC"),
                                                connectionName_);
    db.setDatabaseName(spec.target);
    if (!spec.user.isEmpty())
        db.setUserName(spec.user);
    if (!spec.password.isEmpty())
        db.setPassword(spec.password);
    if (sqlite)
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    else if (spec.loginTimeoutSeconds > 0)
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(spec.loginTimeoutSeconds));
    if (!db.open())
        return fromError(db.lastError(), db.driverName());
    if (sqlite) {
        // Several tills may share the file: readers never wait for a writer.
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    }
    return SqlResult::success();
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

void Database::close()
{
    if (!QSqlDatabase::contains(connectionName_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    inTransaction_ = false;
}

SqlResult Database::exec(const QString& sql, const QVariantList& binds) { return exec(sql, binds, nullptr); }

SqlResult Database::exec(const QString& sql, const QVariantList& binds, int* rowsAffected)
{
    if (rowsAffected)
        *rowsAffected = -1;
    if (!isOpen())
        return SqlResult::failure(-1, QStringLiteral("Keine Datenbankverbindung."), QStringLiteral("gwoman"));
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    QSqlQuery q(db);
    const QString text = dialect_.adapt(sql);
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(text);
    } else {
        ok = q.prepare(text);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ok = ok && q.exec();
    }
    if (!ok)
        return fromError(q.lastError(), db.driverName());
    if (rowsAffected)
        *rowsAffected = q.numRowsAffected();
    return SqlResult::success();
}

Rows Database::query(const QString& sql, const QVariantList& binds)
{
    if (!isOpen())
        return Rows(QSqlQuery(), SqlResult::failure(-1, QStringLiteral("Keine Datenbankverbindung."), QStringLiteral("gwoman")));
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString text = dialect_.adapt(sql);
    bool ok = q.prepare(text);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    ok = ok && q.exec();
    if (!ok)
        return Rows(QSqlQuery(), fromError(q.lastError(), db.driverName()));
    return Rows(std::move(q), SqlResult::success());
}

SqlResult Database::begin()
{
    if (inTransaction_)
        return SqlResult::failure(-1, QStringLiteral("Transaktion bereits offen."), QStringLiteral("gwoman"));
    SqlResult r;
    if (dialect_.beginsImmediate()) {
        r = exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        r = db.transaction() ? SqlResult::success() : fromError(db.lastError(), db.driverName());
    }
    inTransaction_ = r.ok;
    return r;
}

SqlResult Database::commit()
{
    if (!inTransaction_)
        return SqlResult::failure(-1, QStringLiteral("Keine Transaktion offen."), QStringLiteral("gwoman"));
    SqlResult r;
    if (dialect_.beginsImmediate()) {
        r = exec(QStringLiteral("COMMIT"));
    } else {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        r = db.commit() ? SqlResult::success() : fromError(db.lastError(), db.driverName());
    }
    if (r.ok)
        inTransaction_ = false;
    return r;
}

SqlResult Database::rollback()
{
    if (!inTransaction_)
        return SqlResult::success();
    SqlResult r;
    if (dialect_.beginsImmediate()) {
        r = exec(QStringLiteral("ROLLBACK"));
    } else {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        r = db.rollback() ? SqlResult::success() : fromError(db.lastError(), db.driverName());
    }
    inTransaction_ = false;
    return r;
}

SqlResult Database::savepoint(const QString& name) { return exec(QStringLiteral("SAVEPOINT ") + name); }

SqlResult Database::releaseSavepoint(const QString& name)
{
    return exec(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

SqlResult Database::rollbackToSavepoint(const QString& name)
{
    return exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}
