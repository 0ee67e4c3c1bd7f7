#pragma once
#include "common/status_line.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class Database;
class OperatorPort;
class StationControl;

// Selection lists and menu card of the touch handhelds (MAX, DON).
//
// omanlisttab is the gateway's copy of the lists the station holds: a handheld that closes a list
// reports only list name and entry index, and the index is turned back into an article through
// this table. So the table is rebuilt once at main-window load, and every log-on sends the lists
// from the table, never from the live article data.

struct SelectionListsBuilt {
    int rowsWritten = 0;
    int rowsFailed = 0;     // each list's first failure was shown to the operator
    bool committed = false; // false: omanlisttab is unchanged (begin or commit failed)
};

// BuildSelectionLists: empties omanlisttab and fills it with the group lists ("0007"), "FULL",
// "AGRP", "BELA" and "KUEI", in one transaction. A failed row is skipped and does not use up its
// index, so the indexes of every list stay 1, 2, 3 ... as the station numbers its entries.
SelectionListsBuilt BuildSelectionLists(Database& db, OperatorPort& operatorPort);

// SendSelectionLists: defines "GRP1", the group lists, "FULL", "BELA" and "KUEI" in the station.
// Call it inside the log-on screen of `handheld` (between BeginScreen(h, 16) and SendScreen(h)):
// its progress texts go onto that screen. Read failures go to `log`; the other lists still go.
void SendSelectionLists(StationControl& station, Database& db, qint32 handheld,
                        const StatusLine& log);

// The entry texts of a list as the station numbers them (index 1 first); empty when the list is
// unknown or cannot be read. The keypad handhelds show group and article choices from these.
QStringList SelectionListEntryTexts(Database& db, const QString& listName);

// LoadMenuCard: reads the menu-card block from "oman.bly" in `programFolder` (ending in "/") and
// sends it and the key code table, inside the same log-on screen. A missing or short file is a
// status line for `handheld`; nothing is sent then and the log-on goes on. Format: docs/menu-card.md.
void LoadMenuCard(StationControl& station, const QString& programFolder, qint32 handheld,
                  const StatusLine& log);

// The content of a touch handheld's log-on screen: LoadMenuCard, then SendSelectionLists.
void SendLogonContent(StationControl& station, Database& db, const QString& programFolder, qint32 handheld,
                      const StatusLine& log);
