#include "gateway/station_settings.h"

#include "common/sql_literals.h"
#include "platform/clock.h"
#include "platform/database.h"

namespace {

constexpr int kLanEntry = 10;
constexpr int kShownValueLength = 20;  // of an unknown stored value, in the message

}  // namespace

const QStringList& StationPortEntries()
{
    static const QStringList entries = {
        QStringLiteral("0 - kein Orderman"), QStringLiteral("1 - COM1"), QStringLiteral("2 - COM2"),
        QStringLiteral("3 - COM3"),          QStringLiteral("4 - COM4"), QStringLiteral("5 - COM5"),
        QStringLiteral("6 - COM6"),          QStringLiteral("7 - COM7"), QStringLiteral("8 - COM8"),
        QStringLiteral("9 - COM9"),          QStringLiteral("L - LAN (OMB4)"),
    };
    return entries;
}

StationPortChoice PortEntryFor(const QString& comoman)
{
    const QString value = comoman.trimmed();
    if (value.isEmpty())
        return {0, {}};
    if (value == u"L")
        return {kLanEntry, {}};
    if (value.size() == 1 && value[0] >= u'0' && value[0] <= u'9')
        return {value[0].digitValue(), {}};
    return {-1, QStringLiteral("Der gespeicherte Orderman-Port \"%1\" ist unbekannt (erlaubt sind L und 0 bis 9). "
                               "Bitte den Port wählen und speichern.")
                    .arg(value.left(kShownValueLength))};
}

Status SaveStationPortEntry(Database& db, const Clock& clock, int entryIndex)
{
    if (entryIndex < 0 || entryIndex >= StationPortEntries().size())
        return Status::refused(QStringLiteral("Bitte einen Orderman-Port wählen."));
    const QDateTime now = clock.now();
    int changed = -1;
    const Status r = db.exec(QStringLiteral("UPDATE system SET  comoman = ? ,  moddate = ")
                                    + SqlDateTime(now.date(), now.time().toString(QStringLiteral("HH:mm:ss")), db.dialect())
                                    + QStringLiteral(" "),
                                {StationPortEntries()[entryIndex].left(1)}, &changed);
    if (!r.ok() || changed != 0)
        return r;
    // Some engines count only rows whose values changed; a save within the same second can be 0.
    Rows count = db.query(QStringLiteral("SELECT COUNT(*) AS anzahl FROM system"));
    const bool noRow = count.next() && count.integer(QStringLiteral("anzahl")) == 0;
    if (!count.ok())
        return count.status();
    if (noRow)
        return Status::notFound(QStringLiteral("Die Tabelle system hat keine Zeile; der Port wurde nicht gespeichert."));
    return r;
}

LearnedKeys ReadLearnedKeys(Database& db)
{
    LearnedKeys result;
    Rows rows = db.query(QStringLiteral("SELECT * FROM omancodetab ORDER BY id"));
    while (rows.next()) {
        result.keys.append({rows.integer(QStringLiteral("id")), rows.text(QStringLiteral("scancode")),
                            rows.text(QStringLiteral("artnr")), rows.text(QStringLiteral("artbez"))});
    }
    result.read = rows.status();
    return result;
}

Status DeleteLearnedKey(Database& db, qint64 id)
{
    return db.exec(QStringLiteral("DELETE FROM omancodetab WHERE id = ?"), {id});
}
