/*
 * Runs statements on the embedded file through SQLite's C interface. prepare compiles exactly one
 * statement, and the constructor builds the column list once from the declared types. Each run
 * then goes start (reset, bind, first step), next until it returns false, and finish, which resets
 * the statement for its next run. start takes the first step itself so that expression columns can
 * take their kind from the first row's value; next hands that row out before it steps again. value
 * reads only while a row is current, and each statement is added to its connection on creation and
 * removed on destruction.
 */
#include "platform/sqlite_statement.h"

#include "platform/database.h"

#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

#include <strings.h>

namespace {

// Given as the source of every engine error here; "QSQLITE" is the name of Qt's SQLite driver, so
// errors name the same source either way.
const QString kDriver = QStringLiteral("QSQLITE");

// The kind a column was declared with. Every numeric spelling (SMALLINT, DECIMAL(10,2), MONEY, ...)
// is a number, so a Null in it reads as 0, and a Null in a DATE or DATETIME column as a date.
int declaredKind(const char* declared)
{
    // strcasestr matches anywhere in the text, ignoring case: "VARCHAR(20)" holds CHAR, "DATETIME"
    // holds DATE.
    const auto has = [declared](const char* part) { return strcasestr(declared, part) != nullptr; };
    if (has("CHAR") || has("CLOB") || has("TEXT") || has("MEMO"))
        return QMetaType::QString;
    // strcasecmp compares the whole text, so only a bare "BIT" is a flag; "BIT(1)" falls through
    // to a number.
    if (has("BOOL") || strcasecmp(declared, "BIT") == 0)
        return QMetaType::Bool;
    // TIME also catches TIMESTAMP; date and date-time columns alike get QDateTime.
    if (has("DATE") || has("TIME"))
        return QMetaType::QDateTime;
    if (has("BLOB") || has("BINARY"))
        return QMetaType::QByteArray;
    // INTEGER lands here too, since none of the tests above match it.
    return QMetaType::Double;
}

// An expression's kind follows the value in the first row; unknown when there is none.
int kindOfValue(int type)
{
    // The storage class of the first row's value; a Null first value leaves the kind unknown.
    switch (type) {
    case SQLITE_INTEGER: return QMetaType::Int;
    case SQLITE_FLOAT: return QMetaType::Double;
    case SQLITE_BLOB: return QMetaType::QByteArray;
    case SQLITE_TEXT: return QMetaType::QString;
    default: return QMetaType::UnknownType;
    }
}

int bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    // The length is in bytes: "abc" is 6. SQLITE_TRANSIENT makes SQLite copy the text, so the
    // QString need not outlive the call.
    return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

QString errorText(sqlite3* file)
{
    // Empty text when there is no open file.
    return file ? QString::fromUtf8(sqlite3_errmsg(file)) : QString();
}

}  // namespace

SqliteStatement::SqliteStatement(std::shared_ptr<SqliteConnection> connection, sqlite3_stmt* handle)
    : connection_(std::move(connection)), handle_(handle)
{
    connection_->add(this);
    // Column names and kinds are read once, at preparation, and every run reuses them.
    const int count = sqlite3_column_count(handle_);
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(handle_, i));
        // Quotes are removed, so a column written as "artnr" in the statement is found as artnr.
        name.remove(u'"');
        const char* declared = sqlite3_column_decltype(handle_, i);
        // Expressions such as COUNT(*) have no declared type; start gives them a kind from the
        // first row.
        if (!declared)
            expressionColumns_ << i;
        columns_.append(name, declared ? declaredKind(declared) : QMetaType::UnknownType);
    }
}

SqliteStatement::~SqliteStatement()
{
    // Finalized first, then taken off the connection's list.
    release();
    connection_->remove(this);
}

void SqliteStatement::release()
{
    if (handle_)
        sqlite3_finalize(handle_);
    handle_ = nullptr;
    state_ = State::Idle;
}

std::shared_ptr<SqliteStatement> SqliteStatement::prepare(const std::shared_ptr<SqliteConnection>& connection,
                                                          const QString& text, Status* failure)
{
    sqlite3* file = connection->handle();
    // A closed connection gives NotConnected and no statement.
    if (!file) {
        *failure = NotConnected();
        return nullptr;
    }
    sqlite3_stmt* handle = nullptr;
    const void* tail = nullptr;
    // The length is in bytes again; tail is set to just past the first statement.
    const int code = sqlite3_prepare16_v3(file, text.utf16(), int(text.size() * sizeof(QChar)),
                                          SQLITE_PREPARE_PERSISTENT, &handle, &tail);
    if (code != SQLITE_OK) {
        *failure = Status::sql(code, errorText(file), kDriver);
        return nullptr;
    }
    // SQLite reports success without a handle when the text holds no statement.
    if (!handle) {
        *failure = Status::sql(-1, QStringLiteral("No query"), kDriver);  // only blanks or a comment
        return nullptr;
    }
    // tail points into text's own UTF-16 buffer, so the difference counts QChars: for "SELECT 1;
    // SELECT 2" it stops after "SELECT 1;".
    const qsizetype used = (static_cast<const QChar*>(tail) - reinterpret_cast<const QChar*>(text.utf16()));
    // Only blanks may follow: a trailing semicolon passes, a second statement is refused and the
    // compiled first one finalized.
    if (!QStringView(text).mid(used).trimmed().isEmpty()) {
        sqlite3_finalize(handle);
        *failure = Status::sql(SQLITE_MISUSE, QStringLiteral("Unable to execute multiple statements at a time"),
                               kDriver);
        return nullptr;
    }
    // The constructor is private, so each statement comes from here with a handle that prepared.
    return std::shared_ptr<SqliteStatement>(new SqliteStatement(connection, handle));
}

Status SqliteStatement::failed(int code)
{
    // The error is captured first; then the statement is reset and idle, ready for another start.
    const Status failure = Status::sql(code, errorText(connection_->handle()), kDriver);
    sqlite3_reset(handle_);
    state_ = State::Idle;
    return failure;
}

Status SqliteStatement::bind(const QVariantList& binds)
{
    // A count mismatch fails before any value is bound, e.g. two ? and three values.
    if (sqlite3_bind_parameter_count(handle_) != binds.size())
        return Status::sql(-1, QStringLiteral("Parameter count mismatch"), kDriver);
    for (int i = 0; i < int(binds.size()); ++i) {
        const QVariant& value = binds[i];
        // SQLite numbers parameters from 1.
        const int index = i + 1;
        int code = SQLITE_OK;
        // Values BindsAsNull accepts go in as SQL Null, whatever their type.
        if (BindsAsNull(value)) {
            code = sqlite3_bind_null(handle_, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                code = sqlite3_bind_blob(handle_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Int:
            // A Bool binds as 0 or 1.
            case QMetaType::Bool: code = sqlite3_bind_int(handle_, index, value.toInt()); break;
            case QMetaType::Double: code = sqlite3_bind_double(handle_, index, value.toDouble()); break;
            case QMetaType::UInt:
            // UInt goes in as int64, so values above 2147483647 stay positive.
            case QMetaType::LongLong: code = sqlite3_bind_int64(handle_, index, value.toLongLong()); break;
            case QMetaType::QDateTime:
                // ISODateWithMs keeps the T and the milliseconds, e.g. "2024-12-31T14:05:09.250"
                // for a local time.
                code = bindText(handle_, index, value.toDateTime().toString(Qt::ISODateWithMs));
                break;
            case QMetaType::QTime: code = bindText(handle_, index, value.toTime().toString(u"hh:mm:ss.zzz")); break;
            case QMetaType::QString:
                // The QString is read in place, without a conversion through the variant.
                code = bindText(handle_, index, *static_cast<const QString*>(value.constData()));
                break;
            // Anything else binds as the text QVariant::toString gives.
            default: code = bindText(handle_, index, value.toString()); break;
            }
        }
        if (code != SQLITE_OK)
            return Status::sql(code, errorText(connection_->handle()), kDriver);
    }
    return Status::success();
}

Status SqliteStatement::start(const QVariantList& binds)
{
    if (!handle_)
        return NotConnected();
    // The reset comes first, so an unfinished or failed run starts over; the count check means
    // every parameter is bound anew.
    sqlite3_reset(handle_);
    if (const Status bound = bind(binds); !bound.ok())
        return bound;
    const int code = sqlite3_step(handle_);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        return failed(code);
    // On SQLITE_ROW the first row is already current and next hands it out without stepping; on
    // SQLITE_DONE next returns false at once.
    state_ = code == SQLITE_ROW ? State::FirstRowWaiting : State::Done;
    for (const int column : std::as_const(expressionColumns_))
        columns_.setKind(column, code == SQLITE_ROW ? kindOfValue(sqlite3_column_type(handle_, column))
                                                    : QMetaType::UnknownType);
    return Status::success();
}

bool SqliteStatement::next(Status* failure)
{
    switch (state_) {
    case State::FirstRowWaiting: state_ = State::Running; return true;
    case State::Running: break;
    case State::Idle:
    // Idle before start or after finish; Done after the last row or a failed step.
    case State::Done: return false;
    }
    const int code = sqlite3_step(handle_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE) {
        state_ = State::Done;
        return false;
    }
    *failure = failed(code);
    state_ = State::Done;  // read no further; finish() makes it idle
    return false;
}

void SqliteStatement::finish()
{
    // Reset only during a run; an idle or released statement has nothing to reset.
    if (handle_ && state_ != State::Idle)
        sqlite3_reset(handle_);
    state_ = State::Idle;
}

int SqliteStatement::changes() const
{
    // sqlite3_changes counts rows of the connection's most recent INSERT, UPDATE or DELETE, not
    // this statement's alone; -1 with no open file.
    return connection_->handle() ? sqlite3_changes(connection_->handle()) : -1;
}

QVariant SqliteStatement::value(int column) const
{
    // Only while a row is current: before next hands out the first row, and after Done, every read
    // gives an invalid QVariant.
    if (!handle_ || state_ != State::Running || column < 0 || column >= columns_.size())
        return {};
    switch (sqlite3_column_type(handle_, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(handle_, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(handle_, column));
    // A Null reads as a null value typed as text, the form Qt's driver gives it.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(handle_, column)),
                          sqlite3_column_bytes(handle_, column));
    default:
        // Read as UTF-16, the byte count halved to QChars: 6 bytes give "abc".
        return QString(static_cast<const QChar*>(sqlite3_column_text16(handle_, column)),
                       sqlite3_column_bytes16(handle_, column) / qsizetype(sizeof(QChar)));
    }
}
