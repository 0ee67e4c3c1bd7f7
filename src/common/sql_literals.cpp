/*
 * Chooses a quote and date patterns from the database type, the given one or else the configured
 * one, and wraps the formatted date in that quote, followed for SqlDateTime by the caller's
 * unchanged time text. SqlBool picks its literal from the upper-cased type and the probed true
 * value.
 */
#include "common/sql_literals.h"

namespace {

struct DateLiteralForm {
    QChar quote;
    QString datePattern;      // for SqlDate
    QString dateTimePattern;  // date part of SqlDateTime
};

DateLiteralForm dateFormFor(const DbLiteralForms& forms, const QString& dbType)
{
    const QString& type = dbType.isEmpty() ? forms.dbType : dbType;
    if (type == u"Access97" || type == u"ACCESS" || type == u"MS-JET")
        return {u'#', QStringLiteral("MM/dd/yyyy"), QStringLiteral("MM/dd/yyyy")};
    // The date flag only counts for plain "MS-SQL"; "MS-SQL_D" is day-first whatever the flag.
    if (type == u"MS-SQL_D" || (type == u"MS-SQL" && forms.dateFlag == u"D"))
        return {u'\'', QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd.MM.yyyy")};
    if (type == u"MS-SQL")
        return {u'\'', QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM-dd")};
    // Any other type, or a known one in other letter case, gets an ISO date but a compact
    // date-time, e.g. '20241231 14:05:09'.
    return {u'\'', QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyyMMdd")};
}

}  // namespace

QString SqlDate(const QDate& date, const SqlDialect& dialect, const QString& dbType)
{
    const DateLiteralForm f = dateFormFor(dialect.literalForms(), dbType);
    return f.quote + date.toString(f.datePattern) + f.quote;
}

QString SqlDateTime(const QDate& date, const QString& timeText, const SqlDialect& dialect,
                    const QString& dbType)
{
    const DateLiteralForm f = dateFormFor(dialect.literalForms(), dbType);
    return f.quote + date.toString(f.dateTimePattern) + u' ' + timeText + f.quote;
}

QString SqlBool(bool value, const SqlDialect& dialect)
{
    const DbLiteralForms& forms = dialect.literalForms();
    const QString type = forms.dbType.toUpper();
    if (type == u"POSTGRESQL")
        return value ? QStringLiteral(" TRUE ") : QStringLiteral(" FALSE ");
    // False is " 0 " for every type but PostgreSQL.
    if (!value)
        return QStringLiteral(" 0 ");
    if ((type == u"MS-SQL" || type == u"MS-SQL_D") && forms.trueValue == 1)
        return QStringLiteral(" 1 ");
    // Jet types, MS-SQL with a stored true of -1 or an unprobed value, and every other type.
    return QStringLiteral(" -1 ");
}
