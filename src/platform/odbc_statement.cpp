/*
 * Runs one prepared statement on an ODBC connection through the wide-character ODBC calls. prepare
 * allocates and prepares the handle, and the statement registers with the shared connection, whose
 * close calls release so a held statement then reads as not alive. start closes any earlier
 * result, binds the values into parameters_ buffers that must live through the run, executes,
 * steps past leadingResults_ results and describes the columns once. next then fetches a row and
 * reads every column into row_ by the kind chosen from its SQL type. A driver failure goes through
 * failed, which collects the diagnostics and closes the cursor so the statement is idle again.
 */
#include "platform/odbc_statement.h"

#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sql.h>
#include <sqlext.h>

#include <optional>

namespace {

// Parameter keeps its indicator as qint64, and bind passes its address as SQLLEN*, which needs the
// same width.
static_assert(sizeof(SQLLEN) == sizeof(qint64), "indicators are kept as qint64");
// Texts are cast between char16_t and SQLWCHAR buffers both ways, which needs the same width.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "texts go to the driver as UTF-16");

const QString kDriver = QStringLiteral("QODBC");

bool succeeded(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// The driver's messages on `handle`, as Qt's driver joins them: each record once, blank-separated,
// the number of the last one.
Status diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    QString text;
    SQLINTEGER number = 0;
    // Records are numbered from 1; the loop ends at the first record the driver cannot give, which
    // is normally the one after the last.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1];
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // This first call passes no buffer and only learns the message's length in characters, so
        // the second call gets a buffer of that size plus one for the terminator.
        if (!succeeded(SQLGetDiagRecW(type, handle, record, state, &native, nullptr, 0, &length)))
            break;
        std::vector<SQLWCHAR> message(size_t(length) + 1);
        if (!succeeded(SQLGetDiagRecW(type, handle, record, state, &native, message.data(),
                                      SQLSMALLINT(message.size()), &length)))
            break;
        number = native;
        const QString one = QString::fromUtf16(reinterpret_cast<const char16_t*>(message.data()), length);
        // A record equal to all the text gathered so far is dropped, so two identical records "x",
        // "x" give "x".
        if (one != text)
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + one;
    }
    // A native number of 0, or no record at all, reports -1, so the status never carries 0 as its
    // number.
    return Status::sql(number == 0 ? -1 : int(number), text.trimmed(), kDriver);
}

// The kind Qt's driver gives a column of this type: it says what a value reads as and what a Null
// in the column reads as (Rows::value).
int kindOf(SQLSMALLINT sqlType, bool isSigned)
{
    // For example SQL_INTEGER reads as Int on a signed column and as UInt on an unsigned one; a
    // type not listed here reads as bytes.
    switch (sqlType) {
    case SQL_DECIMAL: case SQL_NUMERIC: case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: return QMetaType::Double;
    case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIT: return isSigned ? QMetaType::Int : QMetaType::UInt;
    // TINYINT reads as unsigned whatever the column's sign.
    case SQL_TINYINT: return QMetaType::UInt;
    case SQL_BIGINT: return isSigned ? QMetaType::LongLong : QMetaType::ULongLong;
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY: return QMetaType::QByteArray;
    case SQL_DATE: case SQL_TYPE_DATE: return QMetaType::QDate;
    case SQL_TIME: case SQL_TYPE_TIME: return QMetaType::QTime;
    case SQL_TIMESTAMP: case SQL_TYPE_TIMESTAMP: return QMetaType::QDateTime;
    case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR:
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR: case SQL_GUID: return QMetaType::QString;
    default: return QMetaType::QByteArray;
    }
}

template <typename T>
QByteArray bytesOf(const T& value)
{
    // Copies the value's raw bytes, so the buffer bound to the driver owns its own copy in the C
    // layout the driver reads.
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// A value of fixed width read as `cType`: false when the driver failed; *isNull for a Null.
template <typename T>
bool readFixed(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, T* value, bool* isNull)
{
    SQLLEN indicator = 0;
    // The buffer length is the size of the fixed C type; the indicator says whether the column was
    // Null.
    const bool ok = succeeded(SQLGetData(statement, column, cType, value, sizeof *value, &indicator));
    *isNull = indicator == SQL_NULL_DATA;
    return ok;
}

// A number; a Null as a null value of `kind`.
template <typename T>
QVariant number(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, int kind, bool* ok)
{
    T value{};
    bool isNull = false;
    *ok = readFixed(statement, column, cType, &value, &isNull);
    // A failed read also gives the typed null, with *ok false for the caller to report.
    return !*ok || isNull ? QVariant(QMetaType(kind)) : QVariant::fromValue(value);
}

// Text or bytes of any length, read in pieces.
QByteArray pieces(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, bool* isNull, bool* ok)
{
    // In wide text each piece ends in a two-byte terminator that takes room in the buffer, so a
    // full piece holds 1022 bytes of text; binary pieces have no terminator and hold all 1024.
    const qsizetype terminator = cType == SQL_C_WCHAR ? qsizetype(sizeof(SQLWCHAR)) : 0;
    QByteArray out;
    char piece[1024];
    *isNull = false;
    for (;;) {
        SQLLEN indicator = 0;
        // Each call returns the part of the column not read yet, and SQL_SUCCESS_WITH_INFO means
        // the piece was cut and more follows.
        const SQLRETURN r = SQLGetData(statement, column, cType, piece, sizeof piece, &indicator);
        // Nothing left to read: what was gathered so far is the value.
        if (r == SQL_NO_DATA)
            break;
        *ok = succeeded(r);
        if (!*ok)
            return {};
        if (indicator == SQL_NULL_DATA) {
            *isNull = true;
            return {};
        }
        // The indicator gives the bytes still to come from this piece on. For 3000 bytes of
        // UTF-16: indicator 3000 is cut and keeps 1022, then 1978 keeps 1022, then 956 fits and
        // keeps 956, 3000 in all; SQL_NO_TOTAL is also taken as a full piece.
        const bool cut = indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof piece) - terminator;
        out.append(piece, cut ? qsizetype(sizeof piece) - terminator : qsizetype(indicator));
        if (r == SQL_SUCCESS)
            break;
    }
    *ok = true;
    return out;
}

QVariant readValue(SQLHSTMT statement, SQLUSMALLINT column, int kind, bool* ok)
{
    // A Null reads as a null value of the column's kind, so a Null in a date column is a null
    // QDate variant.
    const QVariant null{QMetaType(kind)};
    bool isNull = false;
    switch (kind) {
    case QMetaType::Int: return number<qint32>(statement, column, SQL_C_SLONG, kind, ok);
    case QMetaType::UInt: return number<quint32>(statement, column, SQL_C_ULONG, kind, ok);
    case QMetaType::LongLong: return number<qint64>(statement, column, SQL_C_SBIGINT, kind, ok);
    case QMetaType::ULongLong: return number<quint64>(statement, column, SQL_C_UBIGINT, kind, ok);
    case QMetaType::Double: return number<double>(statement, column, SQL_C_DOUBLE, kind, ok);
    case QMetaType::QDate: {
        SQL_DATE_STRUCT d{};
        *ok = readFixed(statement, column, SQL_C_TYPE_DATE, &d, &isNull);
        return !*ok || isNull ? null : QVariant(QDate(d.year, d.month, d.day));
    }
    case QMetaType::QTime: {
        SQL_TIME_STRUCT t{};
        *ok = readFixed(statement, column, SQL_C_TYPE_TIME, &t, &isNull);
        return !*ok || isNull ? null : QVariant(QTime(t.hour, t.minute, t.second));
    }
    case QMetaType::QDateTime: {
        SQL_TIMESTAMP_STRUCT s{};
        *ok = readFixed(statement, column, SQL_C_TYPE_TIMESTAMP, &s, &isNull);
        if (!*ok || isNull)
            return null;
        // The driver's fraction is in nanoseconds; dividing by 1000000 keeps milliseconds, so
        // 123456789 gives 123.
        return QDateTime(QDate(s.year, s.month, s.day), QTime(s.hour, s.minute, s.second, int(s.fraction / 1000000)));
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = pieces(statement, column, SQL_C_BINARY, &isNull, ok);
        return isNull || !*ok ? null : QVariant(bytes);
    }
    // Every other kind, strings included, is read as UTF-16 and rebuilt from its byte count
    // halved.
    default: {
        const QByteArray utf16 = pieces(statement, column, SQL_C_WCHAR, &isNull, ok);
        if (isNull || !*ok)
            return QVariant(QMetaType::fromType<QString>());
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()),
                                  utf16.size() / qsizetype(sizeof(char16_t)));
    }
    }
}

}  // namespace

// Reached from prepare with a handle already prepared; registering lets the connection's close
// release this handle before the connection goes.
OdbcStatement::OdbcStatement(std::shared_ptr<OdbcConnection> connection, void* handle, int leadingResults)
    : connection_(std::move(connection)), handle_(handle), leadingResults_(leadingResults)
{
    connection_->add(this);
}

OdbcStatement::~OdbcStatement()
{
    // Frees the handle and then leaves the connection's set, so a later close of the connection
    // does not release this statement again.
    release();
    connection_->remove(this);
}

void OdbcStatement::release()
{
    // Null once the connection's close released it, so a statement that outlives its connection
    // frees nothing twice.
    if (handle_)
        SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    handle_ = nullptr;
    // Idle with an empty row makes busy() false and value() return nothing once the connection is
    // gone.
    state_ = State::Idle;
    row_.clear();
}

std::shared_ptr<OdbcStatement> OdbcStatement::prepare(const std::shared_ptr<OdbcConnection>& connection,
                                                      const QString& text, Status* failure, int leadingResults)
{
    // A closed connection has a null handle, so preparing fails as not connected without calling
    // the driver.
    if (!connection->handle()) {
        *failure = NotConnected();
        return nullptr;
    }
    SQLHSTMT handle = nullptr;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection->handle(), &handle))) {
        *failure = diagnostics(SQL_HANDLE_DBC, connection->handle());
        return nullptr;
    }
    // The local copy keeps the pointer valid through SQLPrepareW; the length passed counts UTF-16
    // units.
    std::u16string utf16 = text.toStdU16String();
    if (!succeeded(SQLPrepareW(handle, reinterpret_cast<SQLWCHAR*>(utf16.data()), SQLINTEGER(utf16.size())))) {
        *failure = diagnostics(SQL_HANDLE_STMT, handle);
        // No statement object owns the handle yet, so it is freed here.
        SQLFreeHandle(SQL_HANDLE_STMT, handle);
        return nullptr;
    }
    // new rather than make_shared, since the constructor is private.
    return std::shared_ptr<OdbcStatement>(new OdbcStatement(connection, handle, leadingResults));
}

Status OdbcStatement::failed()
{
    const Status failure = diagnostics(SQL_HANDLE_STMT, handle_);
    // The diagnostics are read first because the next call on the handle clears them; SQL_CLOSE
    // drops the cursor but keeps the prepared text, so the statement can run again.
    SQLFreeStmt(handle_, SQL_CLOSE);
    state_ = State::Idle;
    row_.clear();
    return failure;
}

// Each value with the C and SQL types Qt's driver gives it, so the drivers see what they saw.
Status OdbcStatement::bind(const QVariantList& binds)
{
    // Unbinds the last run's parameters before parameters_ is refilled, so the driver holds no
    // pointer into the buffers about to be replaced.
    SQLFreeStmt(handle_, SQL_RESET_PARAMS);
    parameters_.assign(size_t(binds.size()), Parameter{});  // no reallocation below: the driver keeps pointers
    for (int i = 0; i < int(binds.size()); ++i) {
        const QVariant& value = binds[i];
        Parameter& p = parameters_[size_t(i)];
        // Nullness is decided apart from the type, which is still taken from the value, so a null
        // QDate binds as a Null of date type.
        const bool isNull = BindsAsNull(value);
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        switch (value.typeId()) {
        case QMetaType::Int: case QMetaType::Short: case QMetaType::Char: case QMetaType::SChar:
            cType = SQL_C_SLONG, sqlType = SQL_INTEGER, p.buffer = bytesOf(qint32(value.toInt()));
            break;
        case QMetaType::UInt: case QMetaType::UShort: case QMetaType::UChar:
            // Unsigned 32-bit values are declared NUMERIC of precision 15, which holds their ten
            // digits.
            cType = SQL_C_ULONG, sqlType = SQL_NUMERIC, size = 15, p.buffer = bytesOf(quint32(value.toUInt()));
            break;
        case QMetaType::LongLong:
            cType = SQL_C_SBIGINT, sqlType = SQL_BIGINT, p.buffer = bytesOf(qint64(value.toLongLong()));
            break;
        case QMetaType::ULongLong:
            cType = SQL_C_UBIGINT, sqlType = SQL_BIGINT, p.buffer = bytesOf(quint64(value.toULongLong()));
            break;
        case QMetaType::Double: case QMetaType::Float:
            cType = SQL_C_DOUBLE, sqlType = SQL_DOUBLE, p.buffer = bytesOf(value.toDouble());
            break;
        case QMetaType::Bool:
            // A bool goes as one byte of 0 or 1.
            cType = SQL_C_BIT, sqlType = SQL_BIT, p.buffer = bytesOf(SQLCHAR(value.toBool() ? 1 : 0));
            break;
        case QMetaType::QDate: {
            const QDate d = value.toDate();
            cType = SQL_C_TYPE_DATE, sqlType = SQL_TYPE_DATE, size = 10;
            // A null date still fills the struct, but the Null indicator set below makes the
            // driver ignore the buffer.
            p.buffer = bytesOf(SQL_DATE_STRUCT{SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())});
            break;
        }
        case QMetaType::QTime: {
            const QTime t = value.toTime();
            cType = SQL_C_TYPE_TIME, sqlType = SQL_TYPE_TIME, size = 8;
            p.buffer = bytesOf(SQL_TIME_STRUCT{SQLUSMALLINT(t.hour()), SQLUSMALLINT(t.minute()), SQLUSMALLINT(t.second())});
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime at = value.toDateTime();
            const QDate d = at.date();
            const QTime t = at.time();
            const bool millis = t.msec() != 0;
            // Size and digits follow the text form: "YYYY-MM-DD hh:mm:ss" is 19 characters, 23
            // with ".zzz"; milliseconds become nanoseconds, so 250 ms is sent as 250000000.
            cType = SQL_C_TYPE_TIMESTAMP, sqlType = SQL_TYPE_TIMESTAMP, size = millis ? 23 : 19;
            digits = millis ? 3 : 0;
            p.buffer = bytesOf(SQL_TIMESTAMP_STRUCT{SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day()),
                                                    SQLUSMALLINT(t.hour()), SQLUSMALLINT(t.minute()),
                                                    SQLUSMALLINT(t.second()), SQLUINTEGER(t.msec()) * 1000000u});
            break;
        }
        case QMetaType::QByteArray:
            cType = SQL_C_BINARY, sqlType = SQL_LONGVARBINARY, p.buffer = value.toByteArray();
            // An empty byte array is declared 1 byte long with an indicator of 0, so no column
            // size of 0 is declared.
            size = SQLULEN(qMax<qsizetype>(1, p.buffer.size()));
            p.indicator = p.buffer.size();
            break;
        default: {  // text, and anything else as its text
            const QString text = value.toString();
            // Two bytes per UTF-16 unit; the indicator counts these bytes before the terminator is
            // added below.
            p.buffer = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
            p.indicator = p.buffer.size();
            size = SQLULEN(qMax<qsizetype>(1, text.size()));
            // Texts over 4000 units are declared long text: 5000 characters go as SQL_WLONGVARCHAR
            // of size 5000.
            sqlType = text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            // The two zero bytes end the UTF-16 text: they count in the buffer length passed to
            // the driver but not in the indicator.
            p.buffer.append(char(0)).append(char(0));
            break;
        }
        }
        // Set after the switch so it overrides any length a case stored.
        if (isNull)
            p.indicator = SQL_NULL_DATA;
        // Parameters are numbered from 1; the pointers into p.buffer and p.indicator stay valid
        // because parameters_ is not changed until the next bind.
        const SQLRETURN r = SQLBindParameter(handle_, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, cType, sqlType, size, digits,
                                             p.buffer.data(), SQLLEN(p.buffer.size()),
                                             reinterpret_cast<SQLLEN*>(&p.indicator));
        if (!succeeded(r))
            return failed();
    }
    return Status::success();
}

namespace {

// The column's SQL type as SQLDescribeCol gives it, from its descriptor fields: psqlODBC answers
// the concise type (SQLDescribeCol's and SQL_DESC_CONCISE_TYPE) with a query on the catalog, a
// round trip and some milliseconds of the server's for each new statement. The verbose type and
// the date-time code are the same facts without it. Nothing when the driver cannot tell.
std::optional<SQLSMALLINT> typeFromDescriptor(SQLHSTMT statement, SQLUSMALLINT column)
{
    SQLLEN type = 0;
    // SQL_DESC_TYPE is the verbose type: the concise one for all but dates and times, which it
    // groups as SQL_DATETIME.
    if (!succeeded(SQLColAttributeW(statement, column, SQL_DESC_TYPE, nullptr, 0, nullptr, &type)))
        return std::nullopt;
    if (type != SQL_DATETIME)
        return SQLSMALLINT(type);
    SQLLEN code = 0;
    if (!succeeded(SQLColAttributeW(statement, column, SQL_DESC_DATETIME_INTERVAL_CODE, nullptr, 0, nullptr, &code)))
        return std::nullopt;
    // For a timestamp column, SQL_DATETIME with SQL_CODE_TIMESTAMP gives SQL_TYPE_TIMESTAMP, what
    // SQLDescribeCol would say.
    switch (code) {
    case SQL_CODE_DATE: return SQLSMALLINT(SQL_TYPE_DATE);
    case SQL_CODE_TIME: return SQLSMALLINT(SQL_TYPE_TIME);
    case SQL_CODE_TIMESTAMP: return SQLSMALLINT(SQL_TYPE_TIMESTAMP);
    // Any other code gives nothing, so describe asks SQLDescribeColW instead.
    default: return std::nullopt;
    }
}

}  // namespace

// The result's columns, at the first run that has one: a kept statement's result keeps its shape.
Status OdbcStatement::describe()
{
    // Reached from start only while described_ is false; each column is appended to columns_.
    SQLSMALLINT count = 0;
    if (!succeeded(SQLNumResultCols(handle_, &count)))
        return failed();
    for (SQLUSMALLINT column = 1; column <= SQLUSMALLINT(count); ++column) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLength = 0;
        std::optional<SQLSMALLINT> type;
        // The name's length from SQLColAttributeW is in bytes, with the buffer given as 512 bytes.
        if (succeeded(SQLColAttributeW(handle_, column, SQL_DESC_NAME, name, SQLSMALLINT(sizeof name), &nameLength,
                                       nullptr)))
            type = typeFromDescriptor(handle_, column);
        // SQLDescribeColW is called only when the name or the type could not be read from the
        // descriptor; its name length is in characters, out of 256.
        if (type) {
            nameLength = SQLSMALLINT(nameLength / SQLSMALLINT(sizeof(SQLWCHAR)));  // bytes there
        } else {
            SQLSMALLINT described = 0;
            SQLULEN size = 0;
            SQLSMALLINT digits = 0;
            SQLSMALLINT nullable = 0;
            if (!succeeded(SQLDescribeColW(handle_, column, name, SQLSMALLINT(std::size(name)), &nameLength, &described,
                                           &size, &digits, &nullable)))
                return failed();
            type = described;
        }
        SQLLEN isUnsigned = SQL_FALSE;
        // A driver that cannot tell is taken as giving a signed column.
        if (!succeeded(SQLColAttributeW(handle_, column, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned)))
            isUnsigned = SQL_FALSE;
        // Clamped to the buffer less its terminator, so a 300-character name reads as its first
        // 255.
        const qsizetype length = qBound<qsizetype>(0, qsizetype(nameLength), qsizetype(std::size(name)) - 1);
        columns_.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(name), length),
                        kindOf(*type, isUnsigned == SQL_FALSE));
    }
    // Set only after every column was added.
    described_ = true;
    return Status::success();
}

Status OdbcStatement::start(const QVariantList& binds)
{
    // A released statement, its connection closed, cannot run.
    if (!handle_)
        return NotConnected();
    // Closes a result left open by an earlier run, so a caller need not finish first.
    finish();
    if (const Status bound = bind(binds); !bound.ok())
        return bound;
    SQLRETURN r = SQLExecute(handle_);
    // Each SQLMoreResults steps past one leading result: with leadingResults_ of 1, a savepoint
    // sent before an UPDATE leaves the handle on the UPDATE's result. A failure stops the stepping
    // and is reported below.
    for (int leading = 0; leading < leadingResults_ && succeeded(r); ++leading)
        r = SQLMoreResults(handle_);
    if (!succeeded(r) && r != SQL_NO_DATA)  // no data: a write that changed no row
        return failed();
    // The first run that gets this far describes the result, even one without columns; later runs
    // reuse columns_.
    if (!described_) {
        if (const Status d = describe(); !d.ok())
            return d;
    }
    // Without columns there is nothing to fetch: Done keeps busy() true until finish, and next
    // returns false at once.
    state_ = columns_.size() > 0 ? State::Running : State::Done;
    return Status::success();
}

bool OdbcStatement::readRow(Status* failure)
{
    // Columns are read in ascending order and each once per row, as SQLGetData allows.
    row_.clear();
    row_.reserve(columns_.size());
    for (int i = 0; i < int(columns_.size()); ++i) {
        bool ok = false;
        row_ << readValue(handle_, SQLUSMALLINT(i + 1), columns_.kind(i), &ok);
        if (!ok) {
            *failure = failed();
            state_ = State::Done;
            return false;
        }
    }
    return true;
}

bool OdbcStatement::next(Status* failure)
{
    // Before start, after the end, or once the connection closed, there is no row.
    if (state_ != State::Running || !handle_)
        return false;
    const SQLRETURN r = SQLFetch(handle_);
    if (succeeded(r))
        return readRow(failure);
    // SQL_NO_DATA is the normal end; any other failure is reported.
    if (r != SQL_NO_DATA)
        *failure = failed();
    state_ = State::Done;  // read no further; finish() makes it idle
    row_.clear();
    return false;
}

void OdbcStatement::finish()
{
    // Closes the cursor only while a run is open, so a finish on an idle or released statement
    // calls the driver for nothing.
    if (handle_ && state_ != State::Idle)
        SQLFreeStmt(handle_, SQL_CLOSE);
    state_ = State::Idle;
    row_.clear();
}

int OdbcStatement::changes() const
{
    // -1 when the statement was released or the driver gives no count.
    SQLLEN count = -1;
    if (!handle_ || !succeeded(SQLRowCount(handle_, &count)))
        return -1;
    return int(count);
}

// There is a current row only while Running; a column out of range gives an invalid QVariant.
QVariant OdbcStatement::value(int column) const { return state_ == State::Running ? row_.value(column) : QVariant(); }
