// A closed selection list applied to the pad. The handheld reports list name, entry index and
// quantity only; omanlisttab, the copy of what the station holds, turns the index back into an
// article, a side dish or a kitchen text.
#include "orders/order_pad.h"

#include "booking/side_dish_list.h"
#include "common/number_value.h"
#include "common/sql_error_line.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "orders/pad_quantity.h"
#include "orders/selection_lists_names.h"
#include "platform/database.h"

#include <vector>

// This is shared by both cursor-line edits. Without a cursor line it returns false and logs
// nothing itself; an SQL failure is logged with the caller's prefix instead of SqlErrorLine.
bool OrderPad::updateCursorLine(const HandheldSession& session, const QString& assignments,
                                const QVariantList& values, const QString& failurePrefix)
{
    const std::optional<CursorLine> line = cursorLine(session);
    if (!line)
        return false;
    const Status r =
        p_.db.exec(QStringLiteral("UPDATE omanscr SET ") + assignments + QStringLiteral(" WHERE id = ?"),
                   QVariantList(values) << line->id);
    if (!r.ok())
        log(session, failurePrefix + r.text());
    return r.ok();
}

ListApplied OrderPad::ApplyListSelection(HandheldSession& session, const ListSelection& selection)
{
    const QString& list = selection.listName;
    // The kind of list is decided once by its name, and it decides what each entry becomes.
    const bool sideDishList = list == kSideDishList;
    const bool kitchenTextList = list == kKitchenTextList;
    ListApplied applied;
    std::vector<SideDish> sideDishes;
    QString sideDishText;
    QString kitchenText;

    for (const ListSelectionEntry& chosen : selection.entries) {
        // The station reports only the list and index, so each entry is turned back into an
        // article through omanlisttab.
        Rows entry = p_.db.query(QStringLiteral("SELECT * FROM omanlisttab WHERE listname = ? AND listindex = ?"),
                                 {list, chosen.listIndex});
        const bool found = entry.next();
        const QString number = found ? entry.text(QStringLiteral("artnr")) : QString();
        const QString name = found ? entry.text(QStringLiteral("artbez")) : QString();
        if (!entry.ok())
            log(session, SqlErrorLine(entry.status()));
        // A missing or unreadable entry refuses only itself; the remaining entries are still
        // applied.
        if (!found || !entry.ok()) {
            // The station's list and the table differ (rebuilt since log-on): nothing is guessed.
            log(session, QStringLiteral("Listeneintrag ") + list + u'/' + QString::number(chosen.listIndex)
                             + QStringLiteral(" nicht gefunden"));
            applied.refused = true;
            continue;
        }
        // The entry is logged before the quantity check, so refused quantities still appear in the
        // status lines.
        log(session, QStringLiteral("        ") + QString::number(chosen.quantity) + QStringLiteral(" x ") + name + u'('
                         + number + u'/' + QString::number(chosen.listIndex) + u')');
        if (!PadQuantityAllowed(chosen.quantity)) {
            applied.refused = true;
            continue;
        }
        if (sideDishList) {
            // Side dishes are only collected here and written once to the cursor line after the
            // loop.
            sideDishes.push_back({chosen.quantity, NumberValue(number)});
            // Quantity 2 of "Salat" adds "2xSalat, " and quantity 1 adds "Salat, ", so the text
            // keeps a trailing separator.
            sideDishText += (chosen.quantity > 1 ? QString::number(chosen.quantity) + u'x' : QString()) + name
                            + QStringLiteral(", ");
        } else if (kitchenTextList) {
            // Only the last chosen kitchen text is kept; earlier ones are overwritten.
            kitchenText = name;
        } else if (!number.isEmpty()) {
            if (AddPadArticle(session, number, chosen.quantity)) {
                applied.changed = true;
                // Only the first article added is reported, even when several entries succeed.
                if (applied.chosenArticle.isEmpty())
                    applied.chosenArticle = number;
            } else {
                applied.refused = true;
            }
        }
    }

    // Side dishes and kitchen text replace those of the cursor line.
    const auto applyToCursorLine = [&](const QString& assignments, const QVariantList& values, const QString& failure) {
        if (updateCursorLine(session, assignments, values, failure))
            applied.changed = true;
        else
            applied.refused = true;
    };
    if (!sideDishes.empty())
        applyToCursorLine(QStringLiteral("belaginfo = ? , belnrinfo = ?"), {sideDishText, BuildSideDishList(sideDishes)},
                          QStringLiteral("SQL-FEHLER upd omanscr bel: "));
    if (!kitchenText.isEmpty())
        applyToCursorLine(QStringLiteral("kueinfo = ?"), {kitchenText}, QStringLiteral("SQL-FEHLER upd omanscr kuei: "));

    // Changed outranks refused, so a partly applied list redraws the pad without the error signal.
    if (applied.changed)
        ShowPad(session);
    else if (applied.refused)
        SignalError(session);
    else
        p_.screens.RefreshScreen(session.handheld);
    return applied;
}
