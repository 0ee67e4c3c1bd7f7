#include "platform/database.h"

#include "platform/odbc_connection_text.h"
#include "platform/odbc_statement.h"
#include "platform/sqlite_statement.h"
#include "platform/statement_timeout.h"
#include "platform/transaction.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <strings.h>
#include <utility>

namespace {

QAtomicInt connectionCounter;

Status fromError(const QSqlError& e, const QString& source)
{
    bool numeric = false;
    int number = e.nativeErrorCode().split(u' ').value(0).toInt(&numeric);
    if (!numeric || number == 0)
        number = -1;
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    return Status::sql(number, text, source);
}

bool isTextKind(int typeId)
{
    return typeId == QMetaType::QString || typeId == QMetaType::QChar || typeId == QMetaType::UnknownType;
}

// Field texts lose leading and trailing blanks only: tabs and line breaks are part of multi-line
// texts and stay.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// An ODBC data source may be any server; the dialect follows the server actually reached.
DbEngine detectOdbcEngine(const QSqlDatabase& db)
{
    switch (db.driver()->dbmsType()) {
    case QSqlDriver::PostgreSQL: return DbEngine::PostgreSql;
    case QSqlDriver::MySqlServer: return DbEngine::MariaDb;
    case QSqlDriver::MSSqlServer: return DbEngine::MsSql;
    default: break;
    }
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT version()")) && q.next()) {
        const QString v = q.value(0).toString();
        if (v.contains(u"PostgreSQL"))
            return DbEngine::PostgreSql;
        if (v.contains(u"MariaDB", Qt::CaseInsensitive) || v.contains(u"MySQL", Qt::CaseInsensitive))
            return DbEngine::MariaDb;
        return DbEngine::MariaDb;  // MySQL answers version() with the bare number
    }
    return DbEngine::Odbc;
}

// A bound value as a literal of the engine, for the statement trace only.
QString traceLiteral(const QVariant& value, DbEngine engine)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:  // '1' / '0': PostgreSQL reads the quoted form as boolean and as number
        return engine == DbEngine::Sqlite ? QString::number(int(value.toBool()))
                                          : QStringLiteral("'%1'").arg(int(value.toBool()));
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double: case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return at.toString(at.time().msec() ? QStringLiteral("''yyyy-MM-dd HH:mm:ss.zzz''")
                                            : QStringLiteral("''yyyy-MM-dd HH:mm:ss''"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("''yyyy-MM-dd''"));
    default: break;
    }
    QString text = value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
    text.replace(u'\'', QStringLiteral("''"));
    if (engine == DbEngine::MariaDb)
        text.replace(u'\\', QStringLiteral("\\\\"));
    return u'\'' + text + u'\'';
}

// The statement with each "?" outside quotes replaced by the literal of its bound value.
QString withLiterals(const QString& sql, const QVariantList& binds, const SqlDialect& dialect)
{
    QString out;
    qsizetype next = 0;
    bool quoted = false;
    for (const QChar c : sql) {
        if (c == u'\'')
            quoted = !quoted;
        if (c == u'?' && !quoted && next < binds.size())
            out += traceLiteral(dialect.bindable(binds[next++]), dialect.engine());
        else
            out += c;
    }
    return out;
}

Status transactionLost()
{
    return Status::refused(QStringLiteral("Transaktion vom Datenbanksystem abgebrochen."), QStringLiteral("gwoman"));
}

}  // namespace

Status NotConnected()
{
    return Status::refused(QStringLiteral("Keine Datenbankverbindung."), QStringLiteral("gwoman"));
}

// ---------------------------------------------------------------- Rows

Rows::Rows(std::shared_ptr<KeptStatement> statement, Status status)
    : statement_(std::move(statement)), status_(std::move(status))
{
    if (statement_)
        columns_ = statement_->columns();
}

Rows::Rows(ResultColumns columns, QList<QVariantList> kept)
    : columns_(std::move(columns)), kept_(std::move(kept)), fromKept_(true)
{
}

Rows::Rows(Rows&& other) noexcept
    : statement_(std::move(other.statement_)),
      columns_(std::move(other.columns_)),
      kept_(std::move(other.kept_)),
      keptAt_(other.keptAt_),
      fromKept_(other.fromKept_),
      status_(std::move(other.status_))
{
}

Rows& Rows::operator=(Rows&& other) noexcept
{
    if (this != &other) {
        finish();
        statement_ = std::move(other.statement_);
        columns_ = std::move(other.columns_);
        kept_ = std::move(other.kept_);
        keptAt_ = other.keptAt_;
        fromKept_ = other.fromKept_;
        status_ = std::move(other.status_);
    }
    return *this;
}

Rows::~Rows() { finish(); }

void Rows::finish()
{
    if (statement_)
        statement_->finish();
}

bool Rows::next()
{
    if (fromKept_)
        return status_.ok() && ++keptAt_ < kept_.size();
    if (!status_.ok() || !statement_)
        return false;
    if (!statement_->alive()) {
        status_ = NotConnected();  // not "no more rows": the caller must not take a cut-off read as complete
        return false;
    }
    Status failure;
    if (statement_->next(&failure))
        return true;
    if (!failure.ok())
        status_ = failure;
    return false;
}

QVariant Rows::at(int column) const
{
    if (fromKept_)
        return keptAt_ >= 0 && keptAt_ < kept_.size() ? kept_[keptAt_].value(column) : QVariant();
    return statement_ ? statement_->value(column) : QVariant();
}

int Rows::columnOf(const QString& field) const
{
    const int column = columns_.indexOf(field);
    // A misspelt or renamed column must not read as "" or 0 unnoticed: money depends on it.
    if (column < 0 && status_.ok())
        status_ = Status::notFound(QStringLiteral("Unbekannte Spalte %1 im Ergebnis.").arg(field),
                                   QStringLiteral("gwoman"));
    return column;
}

QVariant Rows::raw(const QString& field) const
{
    const int column = columnOf(field);
    return column < 0 ? QVariant() : at(column);
}

bool Rows::keepAll(ResultColumns* columns, QList<QVariantList>* kept)
{
    *columns = columns_;
    while (next()) {
        QVariantList row;
        row.reserve(columns_.size());
        for (int i = 0; i < int(columns_.size()); ++i)
            row << at(i);
        *kept << row;
    }
    return status_.ok();
}

bool Rows::isNull(const QString& field) const
{
    const QVariant v = raw(field);
    return !v.isValid() || v.isNull();
}

QVariant Rows::value(const QString& field) const
{
    const int column = columnOf(field);
    const QVariant v = column < 0 ? QVariant() : at(column);
    if (!v.isValid() || v.isNull()) {
        const int kind = columns_.kind(column);
        switch (kind) {
        case QMetaType::Bool: return false;
        case QMetaType::QDate:
        case QMetaType::QDateTime: return QDate(1900, 1, 1);
        default: return isTextKind(kind) ? QVariant(QString()) : QVariant(0);
        }
    }
    if (v.typeId() == QMetaType::QString)
        return trimBlanks(v.toString());
    return v;
}

QString Rows::text(const QString& field) const
{
    const QVariant v = raw(field);
    return (v.isValid() && !v.isNull()) ? trimBlanks(v.toString()) : QString();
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

Status Database::open(const ConnectionSpec& connectionSpec)
{
    close();
    dialect_ = SqlDialect(connectionSpec.engine, dialect_.literalForms());
    const bool sqlite = connectionSpec.engine == DbEngine::Sqlite;
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QODBC"),
                                                connectionName_);
    db.setDatabaseName(sqlite ? connectionSpec.target : OdbcConnectionText(connectionSpec.target, connectionSpec.engine));
    if (!connectionSpec.user.isEmpty())
        db.setUserName(connectionSpec.user);
    if (!connectionSpec.password.isEmpty())
        db.setPassword(connectionSpec.password);
    if (sqlite)
        db.setConnectOptions(SqliteBusyTimeoutOption(connectionSpec.statementTimeout));
    else if (connectionSpec.loginTimeoutSeconds > 0)
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(connectionSpec.loginTimeoutSeconds));
    if (!db.open())
        return fromError(db.lastError(), db.driverName());
    if (sqlite) {
        // Several tills may share the file: readers never wait for a writer. The journal mode is
        // also the first read of the file, so a file that is no database fails here, not later.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            const Status r = fromError(q.lastError(), db.driverName());
            q = QSqlQuery();
            db.close();
            return r;
        }
        q = QSqlQuery();
        const QVariant handle = db.driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
            db.close();
            return Status::refused(QStringLiteral("Datenbankdatei nicht erreichbar."), QStringLiteral("gwoman"));
        }
        file_ = std::make_shared<SqliteConnection>(*static_cast<sqlite3* const*>(handle.constData()));
    }
    if (connectionSpec.engine == DbEngine::Odbc) {
        const DbEngine reached = detectOdbcEngine(db);
        // A data source that turns out to be PostgreSQL is opened again with the driver
        // settings the gateway needs there (odbc_connection_text.h).
        if (reached == DbEngine::PostgreSql) {
            db = QSqlDatabase();
            ConnectionSpec again = connectionSpec;
            again.engine = reached;
            return open(again);
        }
        dialect_ = SqlDialect(reached, dialect_.literalForms());
    }
    if (const QSqlError e = ApplyStatementTimeout(db, dialect_.engine(), connectionSpec.statementTimeout); e.isValid()) {
        const Status failed = fromError(e, db.driverName());
        db = QSqlDatabase();
        close();
        return failed;
    }
    if (!sqlite) {
        const QVariant handle = db.driver()->handle();
        // The driver's connection handle (Qt's ODBC driver names it by its plain pointer type).
        const bool isHandle = handle.isValid() && (qstrcmp(handle.typeName(), "void*") == 0
                                                   || qstrcmp(handle.typeName(), "SQLHANDLE") == 0);
        void* const connectionHandle = isHandle ? *static_cast<void* const*>(handle.constData()) : nullptr;
        if (!connectionHandle) {
            db = QSqlDatabase();
            close();
            return Status::refused(QStringLiteral("ODBC-Verbindung nicht erreichbar."), QStringLiteral("gwoman"));
        }
        odbc_ = std::make_shared<OdbcConnection>(connectionHandle);
    }
    return Status::success();
}

bool Database::isOpen() const
{
    if (file_)
        return file_->handle() != nullptr;
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

void Database::close()
{
    if (!QSqlDatabase::contains(connectionName_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        kept_.clear();  // they belong to the connection: a reopened one prepares afresh
        if (file_)
            file_->close();  // before the file: a result still held lets go of its statement
        file_.reset();
        if (odbc_)
            odbc_->close();  // as the file's: before the driver lets go of the connection
        odbc_.reset();
        lookups_.clear();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    pendingSavepoints_.clear();
    inTransaction_ = false;
    transactionLost_ = false;
}

Status Database::exec(const QString& sql, const QVariantList& binds) { return exec(sql, binds, nullptr); }

namespace {

// The first word of `rest` (up to a blank or an opening parenthesis), taken off it as a view.
QStringView takeWord(QStringView& rest)
{
    rest = rest.trimmed();
    qsizetype end = 0;
    while (end < rest.size() && !rest[end].isSpace() && rest[end] != u'(')
        ++end;
    const QStringView word = rest.left(end);
    rest = rest.mid(end).trimmed();
    return word;
}

bool isControlWord(QStringView verb)
{
    static const char* const control[] = {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE",
                                          "SAVE",  "SET",    "PRAGMA",   "END"};
    return std::any_of(std::begin(control), std::end(control), [verb](const char* word) {
        return verb.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    });
}

// Transaction control and session settings run as they come: a savepoint name or a BEGIN is no
// statement worth keeping, and some drivers refuse to prepare them.
bool worthKeeping(const QString& text)
{
    QStringView rest(text);
    return !isControlWord(takeWord(rest));
}

}  // namespace

namespace {

// Some statements carry a literal (a time stamp to the second): kept without bound they would
// grow the connection's memory for as long as it lives. The one run longest ago goes to make room:
// a one-off text, not a statement every order runs (which would cost a new prepare, and on
// PostgreSQL a new description of its result).
template <typename Kept>
void keepWithinBound(QHash<QString, Kept>& kept, const QString& text, Kept entry)
{
    if (kept.size() >= Database::kMaxKeptStatements) {
        auto oldest = kept.begin();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (it->lastRun < oldest->lastRun)
                oldest = it;
        }
        kept.erase(oldest);
    }
    kept.insert(text, std::move(entry));
}

}  // namespace

std::shared_ptr<KeptStatement> Database::prepare(const QString& text, Status* failure, int leadingResults)
{
    if (file_)
        return SqliteStatement::prepare(file_, text, failure);
    if (odbc_)
        return OdbcStatement::prepare(odbc_, text, failure, leadingResults);
    *failure = NotConnected();
    return nullptr;
}

// The statement kept for `sql` when no reader holds it, else a newly prepared one (kept when none
// is). Kept by the caller's text, so a kept statement is not adapted to the dialect again.
Status Database::runKept(std::shared_ptr<KeptStatement>& statement, const QString& sql, const QVariantList& binds,
                         int leadingWrites)
{
    const bool keep = worthKeeping(sql);
    const int leading = int(pendingSavepoints_.size()) + leadingWrites;
    const QString prefix =
        pendingSavepoints_.isEmpty() ? QString() : pendingSavepoints_.join(QStringLiteral("; ")) + QStringLiteral("; ");
    const QString text = prefix + sql;
    pendingSavepoints_.clear();
    const auto kept = keep ? kept_.find(text) : kept_.end();
    if (kept != kept_.end() && !kept->statement->busy()) {
        statement = kept->statement;
        kept->lastRun = ++keptRuns_;
    } else {
        Status failure;
        statement = prepare(prefix + dialect_.adapt(sql), &failure, leading);
        if (!statement)
            return failure;
        if (keep && kept == kept_.end())
            keepWithinBound(kept_, text, Kept{statement, ++keptRuns_});
    }
    QVariantList bound;
    bound.reserve(binds.size());
    for (const QVariant& value : binds)
        bound << dialect_.bindable(value);
    const Status r = statement->start(bound);
    if (!r.ok()) {
        statement.reset();
        kept_.remove(text);  // prepared anew next time, in case the failure spoilt it
    }
    return r;
}

Status Database::run(const QString& sql, const QVariantList& binds, std::shared_ptr<KeptStatement>* statement,
                     int leadingWrites)
{
    if (transactionLost_)
        return transactionLost();
    if (statementTrace_) {
        for (const QString& savepoint : std::as_const(pendingSavepoints_))
            statementTrace_(savepoint);
        statementTrace_(withLiterals(dialect_.adapt(sql), binds, dialect_));
    }
    const Status r = runKept(*statement, sql, binds, leadingWrites);
    if (!r.ok() && inTransaction_ && engineEndedTheTransaction())
        transactionLost_ = true;
    return r;
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(connectionName_, false); }

Status Database::exec(const QString& sql, const QVariantList& binds, int* rowsAffected)
{
    if (rowsAffected)
        *rowsAffected = -1;
    if (!isOpen())
        return NotConnected();
    if (!lookups_.isEmpty())
        forgetLookupsOf(sql);
    return execute(sql, binds, rowsAffected);
}

Status Database::execBesideLookups(const QString& sql, const QVariantList& binds)
{
    if (!isOpen())
        return NotConnected();
    return execute(sql, binds, nullptr);
}

QStringList Database::textsOfWrites(const QList<SqlWrite>& writes, QVariantList* binds)
{
    QStringList texts;
    for (const SqlWrite& w : writes) {
        if (!lookups_.isEmpty())
            forgetLookupsOf(w.sql);
        texts << w.sql;
        *binds << w.binds;
    }
    return texts;
}

Status Database::execTogether(const QList<SqlWrite>& writes)
{
    if (!sendsStatementsTogether() || writes.size() < 2) {
        for (const SqlWrite& w : writes) {
            if (const Status r = exec(w.sql, w.binds); !r.ok())
                return r;
        }
        return Status::success();
    }
    if (!isOpen())
        return NotConnected();
    QVariantList binds;
    const QStringList texts = textsOfWrites(writes, &binds);
    std::shared_ptr<KeptStatement> statement;
    const Status r = run(texts.join(QStringLiteral("; ")), binds, &statement, int(writes.size()) - 1);
    if (statement)
        statement->finish();
    return r;
}

Rows Database::queryAfter(const QList<SqlWrite>& writes, const QString& sql, const QVariantList& binds)
{
    if (!sendsStatementsTogether() || writes.isEmpty()) {
        if (const Status r = execTogether(writes); !r.ok())
            return Rows(nullptr, r);
        return query(sql, binds);
    }
    if (!isOpen())
        return Rows(nullptr, NotConnected());
    QVariantList allBinds;
    QStringList texts = textsOfWrites(writes, &allBinds);
    texts << sql;
    allBinds << binds;
    std::shared_ptr<KeptStatement> statement;
    const Status r = run(texts.join(QStringLiteral("; ")), allBinds, &statement, int(writes.size()));
    if (!r.ok())
        return Rows(nullptr, r);
    return Rows(std::move(statement), r);
}

Status Database::execute(const QString& sql, const QVariantList& binds, int* rowsAffected)
{
    std::shared_ptr<KeptStatement> statement;
    const Status r = run(sql, binds, &statement);
    if (statement) {
        if (r.ok() && rowsAffected)
            *rowsAffected = statement->changes();
        statement->finish();
    }
    return r;
}

Rows Database::query(const QString& sql, const QVariantList& binds)
{
    if (!isOpen())
        return Rows(nullptr, NotConnected());
    std::shared_ptr<KeptStatement> statement;
    const Status r = run(sql, binds, &statement);
    if (!r.ok())
        return Rows(nullptr, r);
    return Rows(std::move(statement), r);
}

namespace {

QString lookupKey(const QString& sql, const QVariantList& binds)
{
    QString key = sql;
    for (const QVariant& b : binds)
        key += QChar(0x1f) + QString::number(b.typeId()) + QChar(0x1e) + b.toString();
    return key;
}

// The table a write names first: UPDATE t, INSERT INTO t, DELETE FROM t; "*" for a statement that
// may change any table, empty for one that changes none.
QString writtenTable(const QString& statement)
{
    // Runs for every write inside a ReadOnce scope: words are taken as views, nothing copied.
    QStringView rest(statement);
    const QStringView verb = takeWord(rest);
    if (verb.compare(u"UPDATE", Qt::CaseInsensitive) == 0)
        return takeWord(rest).toString().toLower();
    if (verb.compare(u"INSERT", Qt::CaseInsensitive) == 0 || verb.compare(u"DELETE", Qt::CaseInsensitive) == 0) {
        takeWord(rest);  // INTO, FROM
        return takeWord(rest).toString().toLower();
    }
    // Reads and transaction control change nothing; any other statement may change anything.
    const bool changesNothing = isControlWord(verb) || verb.compare(u"SELECT", Qt::CaseInsensitive) == 0;
    return changesNothing ? QString() : QStringLiteral("*");
}

}  // namespace

Rows Database::lookup(const QStringList& tables, const QString& sql, const QVariantList& binds)
{
    if (readOnceDepth_ == 0)
        return query(sql, binds);
    const QString key = lookupKey(sql, binds);
    if (const auto kept = lookups_.constFind(key); kept != lookups_.cend())
        return Rows(kept->columns, kept->rows);
    Rows live = query(sql, binds);
    KeptLookup kept{{}, {}, {}};
    for (const QString& table : tables)
        kept.tables << table.toLower();
    if (!live.ok() || !live.keepAll(&kept.columns, &kept.rows))
        return live;
    lookups_.insert(key, kept);
    return Rows(kept.columns, kept.rows);
}

Rows Database::tryLookup(const QStringList& tables, const QString& sql, const QVariantList& binds)
{
    if (!readsOnce() || !readsNeedSavepoint() || keeps(sql, binds))
        return lookup(tables, sql, binds);
    Transaction guard(*this, QStringLiteral("gw_lookups"));
    if (!guard.begun().ok())
        return Rows(nullptr, guard.begun());
    Rows rows = lookup(tables, sql, binds);
    if (rows.ok())
        (void)guard.commit();  // a kept lookup: its rows are read already
    return rows;                // a failure is undone with the guard
}

bool Database::keeps(const QString& sql, const QVariantList& binds) const
{
    return readOnceDepth_ > 0 && lookups_.contains(lookupKey(sql, binds));
}

namespace {

// A key the engine compares as it is: no row for it in a read of several is no row for it alone.
bool comparesExactly(const QVariant& key)
{
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

}  // namespace

Status Database::lookupTogether(const QStringList& tables, const QString& head, const QString& keyColumn,
                                const QVariantList& keys, const QString& tail)
{
    if (readOnceDepth_ == 0)
        return Status::success();
    const QString sqlForOne = head + QStringLiteral(" = ?") + tail;
    QVariantList wanted;
    for (const QVariant& key : keys) {
        if (!wanted.contains(key) && !lookups_.contains(lookupKey(sqlForOne, {key})))
            wanted << key;
    }
    KeptLookup kept{{}, {}, {}};
    for (const QString& table : tables)
        kept.tables << table.toLower();
    // A failed read must not spoil the transaction (PostgreSQL refuses all after it).
    std::optional<Transaction> guard;
    if (readsNeedSavepoint())
        guard.emplace(*this, QStringLiteral("gw_lookups"));
    if (guard && !guard->begun().ok())
        return guard->begun();
    for (qsizetype at = 0; at < wanted.size(); at += kMaxKeysTogether) {
        const QVariantList chunk = wanted.mid(at, kMaxKeysTogether);
        if (chunk.size() < 2)
            break;  // one key: its own lookup costs the same
        // Few distinct texts to prepare: the list is padded to a power of two with its last key.
        QVariantList binds = chunk;
        while (binds.size() & (binds.size() - 1))
            binds << chunk.last();
        QStringList marks(binds.size(), QStringLiteral("?"));
        Rows live = query(head + QStringLiteral(" IN ( ") + marks.join(QStringLiteral(", ")) + QStringLiteral(" )") + tail,
                          binds);
        QList<QVariantList> rows;
        if (!live.ok() || !live.keepAll(&kept.columns, &rows))
            return live.status();
        const int keyAt = kept.columns.indexOf(keyColumn);
        QHash<QString, QList<QVariantList>> byKey;
        for (const QVariantList& row : std::as_const(rows))
            byKey[row.value(keyAt).toString()] << row;
        for (const QVariant& key : chunk) {
            const auto found = byKey.constFind(key.toString());
            if (found == byKey.cend() && !comparesExactly(key))
                continue;
            kept.rows = found == byKey.cend() ? QList<QVariantList>() : *found;
            lookups_.insert(lookupKey(sqlForOne, {key}), kept);
        }
    }
    return guard ? guard->commit() : Status::success();
}

void Database::forgetLookupsOf(const QString& writeStatement)
{
    const QString table = writtenTable(writeStatement);
    if (table.isEmpty())
        return;
    if (table == u'*') {
        lookups_.clear();
        return;
    }
    lookups_.removeIf([&table](const QHash<QString, KeptLookup>::iterator& it) { return it->tables.contains(table); });
}

// The embedded file takes its transaction statements as SQL (BEGIN IMMEDIATE); the ODBC drivers
// switch auto-commit through the driver.
Status Database::transactionStep(const QString& sqliteStatement, bool (QSqlDatabase::*driverCall)())
{
    if (dialect_.beginsImmediate())
        return exec(sqliteStatement);
    QSqlDatabase db = connection();
    return (db.*driverCall)() ? Status::success() : fromError(db.lastError(), db.driverName());
}

bool Database::engineEndedTheTransaction() const
{
    return file_ && file_->handle() && sqlite3_get_autocommit(file_->handle()) != 0;  // only the file
}

Status Database::begin()
{
    if (inTransaction_)
        return Status::refused(QStringLiteral("Transaktion bereits offen."), QStringLiteral("gwoman"));
    const Status r = transactionStep(QStringLiteral("BEGIN IMMEDIATE"), &QSqlDatabase::transaction);
    inTransaction_ = r.ok();
    return r;
}

Status Database::commit()
{
    if (!inTransaction_)
        return Status::refused(QStringLiteral("Keine Transaktion offen."), QStringLiteral("gwoman"));
    if (transactionLost_)
        return transactionLost();  // still open for the caller's rollback
    pendingSavepoints_.clear();    // no statement followed them
    const Status r = transactionStep(QStringLiteral("COMMIT"), &QSqlDatabase::commit);
    if (r.ok())
        inTransaction_ = false;
    return r;
}

Status Database::rollback()
{
    if (!inTransaction_)
        return Status::success();
    lookups_.clear();  // a kept lookup may have read what is undone now
    pendingSavepoints_.clear();
    if (std::exchange(transactionLost_, false)) {
        inTransaction_ = false;
        return Status::success();  // the engine has undone it already
    }
    const Status r = transactionStep(QStringLiteral("ROLLBACK"), &QSqlDatabase::rollback);
    inTransaction_ = false;
    return r;
}

// PostgreSQL through psqlODBC, inside a transaction: several statements may go as one text, in one
// round trip (savepoints with the statement after them, writes that go together).
bool Database::sendsStatementsTogether() const
{
    return odbc_ && inTransaction_ && dialect_.engine() == DbEngine::PostgreSql;
}

Status Database::savepoint(const QString& name)
{
    if (sendsStatementsTogether()) {
        if (transactionLost_)
            return transactionLost();
        pendingSavepoints_ << QStringLiteral("SAVEPOINT ") + name;
        return Status::success();
    }
    return exec((dialect_.engine() == DbEngine::MsSql ? QStringLiteral("SAVE TRANSACTION ") : QStringLiteral("SAVEPOINT "))
                + name);
}

Status Database::releaseSavepoint(const QString& name)
{
    // A savepoint not sent yet has seen no statement: released, it need never be sent, nor the newer
    // ones not sent after it.
    if (const qsizetype pending = pendingSavepoints_.lastIndexOf(QStringLiteral("SAVEPOINT ") + name); pending >= 0) {
        pendingSavepoints_.resize(pending);
        return Status::success();
    }
    // MS-SQL keeps savepoints until the transaction ends. PostgreSQL may: a rollback to a name goes
    // to the newest savepoint of that name, and the commit takes them all, so a release would only
    // cost a round trip to the server for every line and ticket row. MariaDB replaces an older
    // savepoint of the same name instead of stacking it, so there an inner scope is released.
    if (dialect_.engine() == DbEngine::MsSql || dialect_.engine() == DbEngine::PostgreSql)
        return Status::success();
    return exec(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

Status Database::rollbackToSavepoint(const QString& name)
{
    lookups_.clear();
    // A savepoint not sent yet has seen no statement: there is nothing to undo. Newer ones not sent
    // go with any rollback.
    const qsizetype pending = pendingSavepoints_.lastIndexOf(QStringLiteral("SAVEPOINT ") + name);
    pendingSavepoints_.resize(qMax<qsizetype>(pending, 0));
    if (pending >= 0)
        return Status::success();
    return exec((dialect_.engine() == DbEngine::MsSql ? QStringLiteral("ROLLBACK TRANSACTION ")
                                                      : QStringLiteral("ROLLBACK TO SAVEPOINT "))
                + name);
}
