/*
 * Rewrites statement text and values for each engine. adapt runs a statement through five
 * date-literal patterns in turn, only on SQLite and MariaDB, each pass turning every match into
 * quoted ISO text through isoLiteral. selectFirst and forUpdate wrap statement text by engine,
 * bindable reshapes bound texts for MariaDB and dates for SQLite, and toBool reads a stored
 * boolean whatever engine it came from.
 */
#include "platform/sql_dialect.h"

#include <QDateTime>
#include <QRegularExpression>

#include <array>

QString engineName(DbEngine engine)
{
    switch (engine) {
    case DbEngine::Sqlite: return QStringLiteral("SQLite");
    case DbEngine::PostgreSql: return QStringLiteral("PostgreSQL");
    case DbEngine::MariaDb: return QStringLiteral("MariaDB");
    case DbEngine::MsSql: return QStringLiteral("MS-SQL");
    case DbEngine::Odbc: return QStringLiteral("ODBC");
    }
    // Reached only for a value outside the enumerators; it gives an empty name.
    return {};
}

namespace {

// An optional time after one blank, H:MM or HH:MM with optional seconds; in every form it is
// capture group 4.
const QString kTime = QStringLiteral("(?: (\\d{1,2}:\\d{2}(?::\\d{2})?))?");
// The compact form always carries its time; a bare '12345678' stays a text.
const QString kRequiredTime = QStringLiteral(" (\\d{1,2}:\\d{2}(?::\\d{2})?)");

struct DateForm {
    QRegularExpression pattern;
    // E.g. '#12/31/2024#' captures 12, 31, 2024 as groups 1, 2, 3, so year is group 3, month 1 and
    // day 2.
    int year, month, day;  // capture groups; the time is the last group
};

// Built on the first call and shared afterwards, so the expressions are compiled once and not on
// every adapt.
const std::array<DateForm, 5>& dateForms()
{
    static const std::array<DateForm, 5> forms{{
        {QRegularExpression("#(\\d{2})/(\\d{2})/(\\d{4})" + kTime + "#"), 3, 1, 2},
        {QRegularExpression("'(\\d{2})\\.(\\d{2})\\.(\\d{4})" + kTime + "'"), 3, 2, 1},
        {QRegularExpression("'(\\d{2})/(\\d{2})/(\\d{4})" + kTime + "'"), 3, 1, 2},
        {QRegularExpression("'(\\d{4})(\\d{2})(\\d{2})" + kRequiredTime + "'"), 1, 2, 3},
        // Already ISO, but with a one-digit hour.
        {QRegularExpression("'(\\d{4})-(\\d{2})-(\\d{2}) (\\d:\\d{2}(?::\\d{2})?)'"), 1, 2, 3},
    }};
    return forms;
}

QString isoLiteral(const QRegularExpressionMatch& m, const DateForm& f)
{
    QString time = m.captured(4);
    // Lengths 4 and 7 are "9:07" and "9:07:00", the only ones with a one-digit hour; '9:07'
    // becomes '09:07'.
    if (time.size() == 7 || time.size() == 4)  // one-digit hour: keep the text sortable
        time.prepend(u'0');
    // The surrounding # or ' is dropped and the result is always single-quoted, so #...# dates
    // become ordinary text literals.
    QString out = u'\'' + m.captured(f.year) + u'-' + m.captured(f.month) + u'-' + m.captured(f.day);
    if (!time.isEmpty())
        out += u' ' + time;
    return out + u'\'';
}

}  // namespace

QString SqlDialect::adapt(const QString& sql) const
{
    // PostgreSQL, MS-SQL and ODBC take the suite's forms as written.
    if (engine_ != DbEngine::Sqlite && engine_ != DbEngine::MariaDb)
        return sql;
    // Every form starts with a quote or a hash; without either no pattern can match, and the regex
    // passes are skipped.
    if (!sql.contains(u'\'') && !sql.contains(u'#'))
        return sql;
    QString out = sql;
    for (const DateForm& f : dateForms()) {
        QString next;
        qsizetype last = 0;
        auto it = f.pattern.globalMatch(out);
        // No match: out stays as it is, without a copy.
        if (!it.hasNext())
            continue;
        while (it.hasNext()) {
            const auto m = it.next();
            // Text between matches is copied unchanged, so texts such as 'x 31.12' around the
            // dates stay as written.
            next += QStringView(out).mid(last, m.capturedStart() - last);
            next += isoLiteral(m, f);
            last = m.capturedEnd();
        }
        next += QStringView(out).mid(last);
        // Later forms run on the rewritten text; what earlier forms wrote is ISO with a two-digit
        // hour, which no later pattern matches.
        out = next;
    }
    return out;
}

QString SqlDialect::selectFirst(int n, const QString& body) const
{
    if (engine_ == DbEngine::MsSql)
        return QStringLiteral("SELECT TOP %1 %2").arg(n).arg(body);
    return QStringLiteral("SELECT %1 LIMIT %2").arg(body).arg(n);
}

QString SqlDialect::forUpdate(const QString& select) const
{
    if (engine_ == DbEngine::PostgreSql || engine_ == DbEngine::MariaDb)
        return select + QStringLiteral(" FOR UPDATE");
    return select;
}

QVariant SqlDialect::bindable(const QVariant& value) const
{
    // A null text keeps its null QVariant, so it still binds as Null.
    if (engine_ == DbEngine::MariaDb && value.typeId() == QMetaType::QString && !value.isNull())
        return value.toString().toUtf8();
    // The embedded file keeps dates as text; bound ones take the same sortable form as the
    // adapted literals, so both compare with each other.
    if (engine_ == DbEngine::Sqlite && !value.isNull()) {
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    return value;
}

bool SqlDialect::toBool(const QVariant& value)
{
    // An invalid value and a typed Null both read as false.
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = value.toString().trimmed().toLower();
        // Compared after trimming and lowercasing, so "TRUE " counts; "f", "false" and "" fall
        // through to the number test and give false.
        if (s == u"t" || s == u"true" || s == u"y" || s == u"yes")
            return true;
        bool isNumber = false;
        const double d = s.toDouble(&isNumber);
        // "1" and "-1" are non-zero numbers, so true; "0" is zero and "" is no number, so false.
        return isNumber && d != 0;
    }
    // Integers and the rest: any non-zero number, so -1 reads true like 1.
    default: return value.toDouble() != 0;
    }
}
