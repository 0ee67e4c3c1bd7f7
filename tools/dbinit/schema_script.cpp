/*
 * Loads an engine's reference DDL from the Qt resources and cuts it into statements that can run
 * one by one. resourcePath returns a resource path for SQLite, PostgreSQL and MariaDB, and an
 * empty string otherwise. readSchemaScript treats an empty path or a failed open as "no schema".
 * splitSqlScript scans character by character, tracking single-quote state so that semicolons and
 * "--" inside literals stay part of the statement. statementHeadline gives a short label for error
 * texts.
 */
#include "schema_script.h"

#include <QFile>

namespace {

QString resourcePath(DbEngine engine)
{
    switch (engine) {
    case DbEngine::Sqlite: return QStringLiteral(":/schema/sqlite.sql");
    case DbEngine::PostgreSql: return QStringLiteral(":/schema/postgresql.sql");
    case DbEngine::MariaDb: return QStringLiteral(":/schema/mariadb.sql");
    // These two have no embedded script and fall through to an empty path.
    case DbEngine::MsSql:
    case DbEngine::Odbc: break;
    }
    return {};
}

}  // namespace

bool readSchemaScript(DbEngine engine, QString* script)
{
    const QString path = resourcePath(engine);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *script = QString::fromUtf8(file.readAll());
    return true;
}

QStringList splitSqlScript(const QString& script)
{
    QStringList statements;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (inQuote) {
            current += c;
            if (c == u'\'')
                inQuote = false;  // a doubled quote re-opens at once on the next character
            continue;
        }
        // Outside quotes, "--" skips to the newline. The newline itself is then passed by the
        // loop's ++i, so one '\n' is added in its place. For example, "-- one; two\nCREATE ..."
        // becomes "\nCREATE ...", and the ';' inside the comment never splits.
        if (c == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
            while (i < script.size() && script.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        // Each statement is trimmed, and whitespace-only pieces are dropped. For example, " ;;"
        // yields no statements.
        if (c == u';') {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        if (c == u'\'')
            inQuote = true;
        current += c;
    }
    // A final statement without a trailing semicolon is still kept.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QString statementHeadline(const QString& statement)
{
    // Returns the first line that is not blank, trimmed. An empty or all-blank statement gives an
    // empty string.
    const QStringList lines = statement.split(u'\n');
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return {};
}
