#include "platform/odbc_connection_text.h"

#include <QList>
#include <QStringList>

#include <utility>

namespace {

// What the gateway needs of psqlODBC, whatever the installer's data source says.
const QList<std::pair<QString, QString>> kPostgresSettings{
    {QStringLiteral("UseServerSidePrepare"), QStringLiteral("0")},
    {QStringLiteral("Protocol"), QStringLiteral("7.4-0")},
};

// The "KEY=value" parts of a connection text; a value in braces may hold ";".
QStringList connectionParts(const QString& text)
{
    QStringList parts;
    QString part;
    bool braced = false;
    for (const QChar c : text) {
        if (c == u'{')
            braced = true;
        else if (c == u'}')
            braced = false;
        if (c == u';' && !braced) {
            if (!part.trimmed().isEmpty())
                parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.trimmed().isEmpty())
        parts << part;
    return parts;
}

}  // namespace

QString OdbcConnectionText(const QString& target, DbEngine engine)
{
    if (engine != DbEngine::PostgreSql)
        return target;
    // Qt's driver puts "DSN=" before a text that names no DRIVER or SERVER, so a bare data source
    // name takes the key after it: "gw_pg;UseServerSidePrepare=0".
    QStringList parts = target.contains(u'=') ? connectionParts(target) : QStringList{target};
    for (const auto& [key, value] : kPostgresSettings) {
        parts.removeIf([&key](const QString& part) {
            return part.section(u'=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0;
        });
        parts << key + u'=' + value;
    }
    return parts.join(u';');
}
