#pragma once
#include "platform/status.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class Database;

// Order lines a failed send or an interrupted run left on a handheld's pad (`omanscr`), told apart
// from lines the waiter simply abandoned by `mark` on a line without a `bestellung` row (bestrecid
// 0): on checkout lines the column is the payment mark, order lines never used it. A send marks
// the pad's order lines before it writes them and each line leaves the pad with its position, so
// a line still marked did not reach the table. A line still on a pad at start was left by the run
// that ended, so it is marked then. Emptying a pad for a new order keeps marked lines; only the
// waiter's choice (send them to a table, or discard them) removes them.
struct UnsentLine {
    qint32 handheld = 0;
    qint64 menge = 0;
    QString artbez;

    QString text() const;  // "2x Schnitzel"
};

namespace UnsentLines {

// The handheld's order lines are on their way to the table.
Status MarkSending(Database& db, qint32 handheld);
// At start: every order line on any pad was left by the run that ended.
Status MarkAllLeft(Database& db);
// The marked lines of one handheld, or of every handheld (0), by handheld and position.
Result<QList<UnsentLine>> Read(Database& db, qint32 handheld = 0);
// The waiter's choice: the handheld's marked lines go.
Status Discard(Database& db, qint32 handheld);
// Empties the handheld's pad but for its marked lines.
Status ClearAllButUnsent(Database& db, qint32 handheld);

}  // namespace UnsentLines
