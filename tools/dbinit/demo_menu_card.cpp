/*
 * Builds the demo restaurant's 4 x 5 menu card from a fixed layout and writes it, encoded, to a
 * file. demoNames gathers names from the demo data's "artikel" and "artgrp" tables into one hash.
 * Group names are keyed "GRP:" plus the group number, so article and group targets share one
 * lookup. demoMenuCard fills each key's label from the layout or from that hash and computes its
 * scancode. writeDemoMenuCardFile encodes that card and stores it through QSaveFile, returning a
 * German error text, or an empty string on success.
 */
#include "demo_menu_card.h"

#include "demo_data.h"
#include "orders/menu_card_file.h"

#include <QHash>
#include <QSaveFile>

namespace {

// Grid size handed to the MenuCard; every kLayout entry has a column of 0..3 and a row of 0..4.
constexpr int kColumns = 4;
constexpr int kRows = 5;

// One printed key. Its column and row both place it on the card and determine its scancode.
struct CardKey {
    int column;
    int row;
    QString target;  // article number, or "GRP:" and a group number
    QString label;   // empty: the article's or group's name
};

// All 20 cells, row by row with four per row, each filled exactly once. Two cells target groups;
// the rest target article numbers.
const QList<CardKey> kLayout = {
    {0, 0, "101", {}}, {1, 0, "201", {}}, {2, 0, "202", {}}, {3, 0, "203", {}},
    {0, 1, "301", "Wiener Schnitzel"}, {1, 1, "302", "Schweinebraten"}, {2, 1, "601", "Helles 0,5l"}, {3, 1, "602", {}},
    {0, 2, "GRP:4", {}}, {1, 2, "GRP:7", {}}, {2, 2, "305", {}}, {3, 2, "309", {}},
    {0, 3, "501", "Wasser 0,75l"}, {1, 3, "502", {}}, {2, 3, "503", {}}, {3, 3, "603", {}},
    {0, 4, "801", {}}, {1, 4, "802", {}}, {2, 4, "803", {}}, {3, 4, "401", {}},
};

// Maps prefix plus each row's key value to that row's name. A later row with the same key replaces
// an earlier one, because QHash::insert overwrites.
void addNames(QHash<QString, QString>& names, const DemoTable& table, const QString& keyColumn,
              const QString& nameColumn, const QString& prefix)
{
    const qsizetype key = table.columns.indexOf(keyColumn);
    const qsizetype name = table.columns.indexOf(nameColumn);
    for (const QVariantList& row : table.rows)
        names.insert(prefix + row[key].toString(), row[name].toString());
}

// Names by article number and by "GRP:<group>", from the demo menu itself.
QHash<QString, QString> demoNames()
{
    QHash<QString, QString> names;
    for (const DemoTable& table : demoMenu()) {
        // Only these two tables contribute names; every other demo table is skipped.
        if (table.name == u"artikel")
            addNames(names, table, QStringLiteral("artnr"), QStringLiteral("artbez"), {});
        else if (table.name == u"artgrp")
            addNames(names, table, QStringLiteral("artgrp"), QStringLiteral("grpbez"), QStringLiteral("GRP:"));
    }
    return names;
}

}  // namespace

MenuCard demoMenuCard()
{
    const QHash<QString, QString> names = demoNames();
    MenuCard card{kColumns, kRows, {}};
    for (const CardKey& k : kLayout) {
        // {0, 1, "301", "Wiener Schnitzel"} keeps its own label, while {1, 0, "201", {}} takes
        // article 201's name from the demo data. A target missing from names gives an empty label,
        // because QHash::value returns a default QString.
        const QString label = k.label.isEmpty() ? names.value(k.target) : k.label;
        // Scancode 16 x row + column + 1. For example, row 1 column 0 gives 17, and row 2 column 1
        // gives 34. The label passes through FitMenuCardLabel before it is stored.
        card.keys.append({k.column, k.row, 16 * k.row + k.column + 1, FitMenuCardLabel(label)});
    }
    return card;
}

QString writeDemoMenuCardFile(const QString& path)
{
    // Encoding comes first, so a card that does not encode fails before any file is opened.
    const EncodedMenuCard encoded = EncodeMenuCard(demoMenuCard());
    if (!encoded.ok())
        return encoded.error;
    // QSaveFile writes to a temporary file and replaces path only on commit(). A failed run
    // therefore leaves an existing file at path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Die Menükartendatei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString());
    file.write(ComposeMenuCardFile(encoded.block, QStringLiteral("Gasthaus Zur Linde, Demo-Menükarte")));
    if (!file.commit())
        return QStringLiteral("Die Menükartendatei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString());
    // An empty string means the file was written.
    return {};
}
