// Menu-card keys of the touch handhelds and the learning of unassigned keys.
#include "orders/key_input.h"

#include "common/check_codes.h"
#include "common/number_value.h"
#include "common/sql_error_line.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "orders/order_pad.h"
#include "orders/selection_lists_names.h"
#include "platform/database.h"
#include "wire/screen_scope.h"
#include "tables/articles.h"
#include "tables/menu_card_keys.h"

#include <utility>

namespace {

// Checked against the upper-cased artnr, so "grp:5" also counts as a group key.
const QString kGroupKeyPrefix = QStringLiteral("GRP:");

}  // namespace

KeyInput::KeyInput(Parts parts) : p_(std::move(parts)) {}

// Without a status callback, logging does nothing.
void KeyInput::log(const HandheldSession& session, const QString& text) const
{
    if (p_.logStatus)
        p_.logStatus(text, session.handheld);
}

// Every key string is logged twice, as hex and as Latin-1, before it is handed to the keypad or
// touch handling by the session's kind.
void KeyInput::KeyString(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes)
{
    // A keypad entry ends with its terminating key; without one it is no key string to report.
    if (session.isKeypad() && (scancodes.isEmpty() || keycodes.isEmpty())) {
        p_.screens.ShowKeypadError(session.handheld, {});
        return;
    }
    log(session, QStringLiteral("[KeybStringInstr]:  Scancodes(Hex)=") + HexText(scancodes)
                     + QStringLiteral(" / Keycodes(Hex)=") + HexText(keycodes));
    log(session, QStringLiteral("[KeybStringInstr]:  Scancodes(Asc)=") + QString::fromLatin1(scancodes)
                     + QStringLiteral(" / Keycodes(Asc)=") + QString::fromLatin1(keycodes));
    if (session.isKeypad())
        keypadKey(session, scancodes, keycodes);
    else
        touchKey(session, scancodes, keycodes);
}

void KeyInput::touchKey(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes)
{
    const QString scanHex = HexText(scancodes);
    // Only a single scancode with keycode 1F is a menu-card key. The scancodes FB and FDFC are
    // also excluded.
    if (scanHex == u"FDFC" || scanHex == u"FB" || HexText(keycodes) != u"1F" || scancodes.size() != 1)
        return;  // not a menu-card key
    // Without a table, or while the numpad is taking a checkout entry, the key only redraws the
    // handheld's screen.
    if (session.table == 0 || session.numpadPurpose == NumpadPurpose::Checkout) {
        p_.screens.RefreshScreen(session.handheld);
        return;
    }
    // The scancode byte is read unsigned and written in decimal, so byte 0xA3 looks up "163".
    const QString scancode = QString::number(quint8(scancodes[0]));
    Rows keys = MenuCardKeys::ReadArticles(p_.db, scancode);
    // A row whose article was emptied (settings dialog) counts as no assignment.
    QString artnr;
    // Rows with an empty artnr are skipped, and the first non-empty one wins. An empty result
    // means the key has no assignment.
    while (artnr.isEmpty() && keys.next())
        artnr = keys.text(MenuCardKeys::Column::artnr);
    // Checked after the loop, so a read error is reported instead of being taken for an unassigned
    // key.
    if (!keys.ok()) {
        log(session, SqlErrorLine(keys.status()));
        p_.pad.SignalError(session);
        return;
    }

    if (artnr.isEmpty())
        startLearning(session, scancode);
    else if (artnr == MenuCardKeys::kPlaceholder)
        p_.screens.RefreshScreen(session.handheld);  // being learned: its article is still being chosen
    else if (artnr.toUpper().startsWith(kGroupKeyPrefix))
        openGroupList(session, scancode, artnr);
    else
        articleKey(session, scancode, artnr);
}

void KeyInput::startLearning(HandheldSession& session, const QString& scancode)
{
    log(session, QStringLiteral("Artikeltaste ") + scancode + QStringLiteral(" ist keiner ArtNr zugeordnet"));
    // A second unassigned key before the list closed: the first one is given up, not left
    // waiting for a choice that will never come.
    DropLearning(session);

    const qint32 h = session.handheld;
    {
        ScreenScope screen(p_.station, h);
        p_.station.OpenList(kFullList, 1, 0, {});
        p_.station.SetIndicator(Indicator::Ready());
    }

    // The key's scancode is stored in the session only after its placeholder row exists, so
    // FinishLearning never assigns a key that has no row.
    const Status inserted = MenuCardKeys::InsertPlaceholder(p_.db, scancode);
    if (!inserted.ok()) {
        log(session, QStringLiteral("ins omct ") + inserted.text());
        return;  // stays unassigned and is offered again on its next press
    }
    session.learning.scancode = scancode;
}

void KeyInput::dropPlaceholder(const HandheldSession& session, const QString& scancode)
{
    const Status r = MenuCardKeys::DropPlaceholder(p_.db, scancode);
    if (!r.ok())
        log(session, QStringLiteral("del omct ") + r.text());
}

// Logged with handheld 0 because this runs for all handhelds at once, not for one session.
void KeyInput::DropUnfinishedLearning()
{
    const Status r = MenuCardKeys::DropAllPlaceholders(p_.db);
    if (!r.ok())
        p_.logStatus(QStringLiteral("del omct ") + r.text(), 0);
}

void KeyInput::FinishLearning(HandheldSession& session, const QString& chosenArticle)
{
    // The learning state is cleared before anything else, so every return below leaves the session
    // not learning, and a second call returns at once.
    const QString scancode = std::exchange(session.learning.scancode, {});
    if (scancode.isEmpty())
        return;
    if (chosenArticle.isEmpty()) {
        dropPlaceholder(session, scancode);
        return;
    }
    // An article with no artbez row, or a failed read, stores an empty name.
    const Status r = MenuCardKeys::AssignArticle(p_.db, scancode, chosenArticle,
                                                    articleName(chosenArticle, session).value_or(QString()));
    // The row is already gone here, so there is no placeholder to drop.
    if (r.kind() == Status::Kind::NotFound) {
        // The operator deleted the key while the waiter chose: its next press learns it afresh.
        log(session, QStringLiteral("Artikeltaste ") + scancode + QStringLiteral(": Taste wurde inzwischen gelöscht"));
        warn(session, QStringLiteral("Taste wurde inzwischen gelöscht"));
        return;
    }
    if (!r.ok()) {
        log(session, QStringLiteral("upd omct ") + r.text());
        dropPlaceholder(session, scancode);  // a placeholder left behind would block the key for good
    }
}

void KeyInput::DropLearning(HandheldSession& session)
{
    if (!session.learning.scancode.isEmpty())
        dropPlaceholder(session, std::exchange(session.learning.scancode, {}));
}

void KeyInput::openGroupList(HandheldSession& session, const QString& scancode, const QString& artnr)
{
    // The number after the prefix: "GRP:12" gives group 12.
    const qint32 group = NumberValue(QStringView(artnr).mid(kGroupKeyPrefix.size()));
    Rows groupRow = p_.db.query(QStringLiteral("SELECT grpbez FROM artgrp WHERE artgrp = ?"), {group});
    // A missing group leaves the name empty. The key is still logged and its list is still tried.
    const QString groupName = groupRow.next() ? groupRow.text(QStringLiteral("grpbez")) : QString();
    if (!groupRow.ok())
        log(session, SqlErrorLine(groupRow.status()));
    log(session, QStringLiteral("ArtikelGrpTaste ") + scancode + QStringLiteral(": ") + QString::number(group) + u' '
                     + groupName);
    const QString list = GroupListName(group);
    // An empty or unreadable list opens nothing on the handheld. The pad signals an error instead.
    if (!listHasEntries(list, session)) {
        p_.pad.SignalError(session);
        return;
    }
    const qint32 h = session.handheld;
    // This scope lasts until the method returns, so both station calls below run inside it.
    ScreenScope screen(p_.station, h);
    p_.station.OpenList(list, 1, 0, {});
    p_.station.SetIndicator(Indicator::Ready());
}

void KeyInput::articleKey(HandheldSession& session, const QString& scancode, const QString& artnr)
{
    log(session, QStringLiteral("Artikeltaste") + scancode + QStringLiteral(": ") + artnr + u' '
                     + articleName(artnr, session).value_or(QString()));
    // One unit of the article per key press.
    p_.pad.AddPadArticleAndShow(session, artnr, 1);
}

void KeyInput::ArticleNumberEntered(HandheldSession& session, const QString& input)
{
    // A database error also yields nullopt, so the waiter then sees the same "nicht gefunden"
    // warning as for an unknown number.
    const std::optional<QString> name = articleName(input, session);
    if (name) {
        log(session, QStringLiteral("PLU: ") + input + u' ' + *name);
        p_.pad.AddPadArticleAndShow(session, input, 1);
        return;
    }
    warn(session, QStringLiteral(" Artikel ") + input + QStringLiteral(" nicht gefunden."));
}

void KeyInput::warn(const HandheldSession& session, const QString& text)
{
    ScreenScope screen(p_.station, session.handheld);
    p_.station.ShowMessage(MessageKind::Warning, QStringLiteral("Achtung"), text);
    // Only touch handhelds get the Ready indicator after the warning.
    if (!session.isKeypad())
        p_.station.SetIndicator(Indicator::Ready());
}

std::optional<QString> KeyInput::articleName(const QString& artnr, const HandheldSession& session)
{
    Rows rows = Articles::Read(p_.db, artnr, {Articles::Column::artbez});
    const bool found = rows.next();
    const QString name = found ? rows.text(Articles::Column::artbez) : QString();
    if (!rows.ok())
        log(session, SqlErrorLine(rows.status()));
    // An article is reported only when a row was read and the query ended without error. Otherwise
    // the SQL error has already been logged.
    if (!found || !rows.ok())
        return std::nullopt;
    return name;
}

QString KeyInput::listEntryNumber(const QString& list, qint32 index, const HandheldSession& session)
{
    Rows rows = p_.db.query(QStringLiteral("SELECT * FROM omanlisttab WHERE listname = ? AND listindex = ?"),
                            {list, index});
    // Only the first matching row counts. No row, or a failed query, gives "".
    const QString artnr = rows.next() ? rows.text(QStringLiteral("artnr")) : QString();
    if (!rows.ok())
        log(session, SqlErrorLine(rows.status()));
    return artnr;
}

bool KeyInput::listHasEntries(const QString& list, const HandheldSession& session)
{
    Rows rows = p_.db.query(QStringLiteral("SELECT COUNT(*) AS entries FROM omanlisttab WHERE listname = ?"), {list});
    // A failed count also ends in the "ist leer" line and false, after the SQL error line.
    const bool hasEntries = rows.next() && rows.integer(QStringLiteral("entries")) > 0;
    if (!rows.ok())
        log(session, SqlErrorLine(rows.status()));
    else if (hasEntries)
        return true;
    log(session, QStringLiteral("Liste ") + list + QStringLiteral(" ist leer"));
    return false;
}
