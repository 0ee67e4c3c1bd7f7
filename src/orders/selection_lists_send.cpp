#include "orders/selection_lists.h"

#include "common/sql_error_line.h"
#include "orders/selection_lists_names.h"
#include "platform/database.h"
#include "wire/station_control.h"
#include "wire/station_text.h"

#include <QHash>
#include <QList>

namespace {

const QString kCr = QStringLiteral("\r");
constexpr int kEntryWidth = 20;        // characters a handheld shows of an entry
constexpr int kStationListLimit = 254; // entries a station list holds
constexpr qint32 kQuantityList = 1027; // entries take a quantity (group articles, side dishes)

struct Group {
    qint64 number = 0;
    QString name;
};

// Every result is read whole before the next statement: some ODBC drivers allow one open result.
class ListSource {
public:
    ListSource(Database& db, qint32 handheld, const StatusLine& log) : db_(db), handheld_(handheld), log_(log) {}

    QList<Group> groups()
    {
        QList<Group> groups;
        Rows rows = db_.query(QStringLiteral("SELECT artgrp, grpbez FROM artgrp ORDER BY artgrp"));
        while (rows.next())
            groups.append({rows.integer(QStringLiteral("artgrp")), StationText(rows.text(QStringLiteral("grpbez")))});
        return check(rows, QStringLiteral("artgrp")) ? groups : QList<Group>();
    }

    // The entry texts of every list in omanlisttab, each in index order.
    QHash<QString, QStringList> lists()
    {
        QHash<QString, QStringList> lists;
        Rows rows = db_.query(QStringLiteral("SELECT * FROM omanlisttab ORDER BY listname, listindex"));
        while (rows.next())
            lists[rows.text(QStringLiteral("listname"))] << rows.text(QStringLiteral("artbez"));
        return check(rows, QStringLiteral("omanlisttab")) ? lists : QHash<QString, QStringList>();
    }

private:
    bool check(const Rows& rows, const QString& purpose)
    {
        if (!rows.ok() && log_)
            log_(SqlErrorLine(rows.status(), purpose), handheld_);
        return rows.ok();
    }

    Database& db_;
    qint32 handheld_;
    const StatusLine& log_;
};

void defineList(StationControl& station, const QString& name, qint32 properties, const QString& title,
                const QStringList& entries)
{
    station.BeginList(name);
    station.SetListProperties(0, 0, 0, properties);
    station.AddText(title + kCr);
    for (const QString& entry : entries)
        station.AddText(entry + kCr);
    station.EndList();
}

// What a handheld shows of list entries: 20 characters each, at most `limit` entries.
QStringList shown(const QStringList& texts, qsizetype limit = -1)
{
    QStringList entries;
    for (const QString& text : texts.mid(0, limit))
        entries << text.left(kEntryWidth);
    return entries;
}

}  // namespace

void SendSelectionLists(StationControl& station, Database& db, qint32 handheld, const StatusLine& log)
{
    ListSource source(db, handheld, log);
    station.AddText(QStringLiteral("- Lade Artikellisten..."));
    station.BeginListDefinitions();

    const QList<Group> groups = source.groups();
    const QHash<QString, QStringList> lists = source.lists();

    // The group chooser offers exactly the groups whose list follows, so no choice leads to a list
    // the station does not have. Behind the visible text, after the separators 3 and 4, it carries
    // the name of the group's list.
    QStringList chooser;
    for (const Group& g : groups) {
        if (lists.contains(GroupListName(g.number)))
            chooser << g.name.left(kEntryWidth) + QChar(3) + QChar(4) + GroupListName(g.number);
    }
    defineList(station, kStationGroupChooser, 0, QStringLiteral("Artikelgruppe"), chooser);
    for (const Group& g : groups) {
        const QString name = GroupListName(g.number);
        if (lists.contains(name))
            defineList(station, name, kQuantityList, g.name, shown(lists[name]));
    }
    defineList(station, kFullList, 0, QStringLiteral("Neue Taste lernen"), shown(lists[kFullList], kStationListLimit));
    defineList(station, kSideDishList, kQuantityList, QStringLiteral("Belag/Beilage"),
               shown(lists[kSideDishList], kStationListLimit));
    defineList(station, kKitchenTextList, 0, QStringLiteral("Kuecheninfo"), shown(lists[kKitchenTextList]));
    station.AddText(QStringLiteral("ok"));
}

void SendLogonContent(StationControl& station, Database& db, const QString& programFolder, qint32 handheld,
                      const StatusLine& log)
{
    LoadMenuCard(station, programFolder, handheld, log);
    SendSelectionLists(station, db, handheld, log);
}
