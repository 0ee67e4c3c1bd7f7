/*
 * Maps the stored base-station port value to an entry of a fixed eleven-entry list and back.
 * PortEntryFor turns a trimmed comoman value into a list index, or into a message for the
 * operator. SaveStationPortEntry writes the first character of the chosen entry, with the clock's
 * time, through SystemRow. A changed-row count of zero is checked against the system table's row
 * count, so a missing row is reported as not found instead of saved.
 */
#include "gateway/station_settings.h"

#include "platform/clock.h"
#include "platform/database.h"
#include "tables/system_row.h"

namespace {

// Index of the LAN entry, the last of StationPortEntries().
constexpr int kLanEntry = 10;
constexpr int kShownValueLength = 20;  // of an unknown stored value, in the message

}  // namespace

const QStringList& StationPortEntries()
{
    // Built once on the first call; each entry starts with the character stored for it, so index 3
    // stores "3" and index 10 stores "L".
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
    if (value.compare(u"L", Qt::CaseInsensitive) == 0)  // as the connection reads it
        return {kLanEntry, {}};
    // Only a single digit maps straight to its index: "7" gives entry 7, while "12" or "A" fall
    // through to the message.
    if (value.size() == 1 && value[0] >= u'0' && value[0] <= u'9')
        return {value[0].digitValue(), {}};
    // Index -1 leaves the combo box without a selection, so a save is refused until an entry is
    // picked.
    return {-1, QStringLiteral("Der gespeicherte Orderman-Port \"%1\" ist unbekannt (erlaubt sind L und 0 bis 9). "
                               "Bitte den Port wählen und speichern.")
                    .arg(value.left(kShownValueLength))};
}

Status SaveStationPortEntry(Database& db, const Clock& clock, int entryIndex)
{
    // The -1 of an unselected combo box is refused here, before anything is written.
    if (entryIndex < 0 || entryIndex >= StationPortEntries().size())
        return Status::refused(QStringLiteral("Bitte einen Orderman-Port wählen."));
    int changed = -1;
    const Status r =
        SystemRow::SetStationPortAt(db, StationPortEntries()[entryIndex].left(1), clock.now(), &changed);
    // A write error or any non-zero count is returned as it is; only a count of exactly 0 needs
    // the row check below.
    if (!r.ok() || changed != 0)
        return r;
    // Some engines count only rows whose values changed; a save within the same second can be 0.
    qint64 rowCount = -1;
    const Status counted = SystemRow::CountRows(db, &rowCount);
    if (counted.ok() && rowCount == 0)
        return Status::notFound(QStringLiteral("Die Tabelle system hat keine Zeile; der Port wurde nicht gespeichert."));
    // A failed count is reported instead of the write's success; a count above zero means the row
    // exists and the save stands.
    return counted.ok() ? r : counted;
}
