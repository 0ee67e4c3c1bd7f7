#pragma once
#include <QString>
#include <QtGlobal>

// Names of the selection lists, the same in omanlisttab and in the station.
inline const QString kGroupChooserList = QStringLiteral("AGRP");  // groups, in omanlisttab
inline const QString kStationGroupChooser = QStringLiteral("GRP1"); // groups, in the station
inline const QString kFullList = QStringLiteral("FULL");          // all articles; learns new keys
inline const QString kSideDishList = QStringLiteral("BELA");
inline const QString kKitchenTextList = QStringLiteral("KUEI");

// The article list of one group: its number in four digits with leading zeros, "0007".
QString GroupListName(qint64 group);
