// Menu-card keys of the touch handhelds and the learning of unassigned keys.
#include "orders/key_input.h"

#include "common/check_codes.h"
#include "common/number_value.h"
#include "common/sql_error_line.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "gateway/station_control.h"
#include "orders/order_pad.h"
#include "orders/selection_lists_names.h"
#include "platform/database.h"

#include <utility>

namespace {

// omancodetab.artnr of a key whose article is being chosen from list "FULL".
const QString kPlaceholder = QStringLiteral("XXX");
const QString kGroupKeyPrefix = QStringLiteral("GRP:");

}  // namespace

KeyInput::KeyInput(Parts parts) : p_(std::move(parts)) {}

void KeyInput::log(const HandheldSession& session, const QString& text) const
{
    if (p_.logStatus)
        p_.logStatus(text, session.handheld);
}

void KeyInput::KeyString(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes)
{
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
    if (scanHex == u"FDFC" || scanHex == u"FB" || HexText(keycodes) != u"1F" || scancodes.size() != 1)
        return;  // not a menu-card key
    if (session.table == 0 || session.numpadPurpose == NumpadPurpose::Checkout) {
        p_.screens.RefreshScreen(session.handheld);
        return;
    }
    const QString scancode = QString::number(quint8(scancodes[0]));
    Rows keys = p_.db.query(QStringLiteral("SELECT artnr FROM omancodetab WHERE scancode = ? ORDER BY id"), {scancode});
    // A row whose article was emptied (settings dialog) counts as no assignment.
    QString artnr;
    while (artnr.isEmpty() && keys.next())
        artnr = keys.text(QStringLiteral("artnr"));
    if (!keys.ok()) {
        log(session, SqlErrorLine(keys.status()));
        p_.pad.SignalError(session);
        return;
    }

    if (artnr.isEmpty())
        startLearning(session, scancode);
    else if (artnr == kPlaceholder)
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
    if (!session.learningScancode.isEmpty())
        dropPlaceholder(session, std::exchange(session.learningScancode, {}));

    const qint32 h = session.handheld;
    p_.station.BeginScreen(h, 16);
    p_.station.OpenList(kFullList, 1, 0, {});
    p_.station.SetIndicator(255, 255, 0);
    p_.station.SendScreen(h);

    const Status inserted = p_.db.exec(
        QStringLiteral("INSERT INTO omancodetab ( scancode, artnr ) VALUES ( ? , '") + kPlaceholder + QStringLiteral("' )"),
        {scancode});
    if (!inserted.ok()) {
        log(session, QStringLiteral("ins omct ") + inserted.text());
        return;  // stays unassigned and is offered again on its next press
    }
    session.learningScancode = scancode;
}

void KeyInput::dropPlaceholder(const HandheldSession& session, const QString& scancode)
{
    const Status r = p_.db.exec(
        QStringLiteral("DELETE FROM omancodetab WHERE scancode = ? AND artnr = '") + kPlaceholder + u'\'', {scancode});
    if (!r.ok())
        log(session, QStringLiteral("del omct ") + r.text());
}

void KeyInput::DropUnfinishedLearning()
{
    const Status r =
        p_.db.exec(QStringLiteral("DELETE FROM omancodetab WHERE artnr = '") + kPlaceholder + u'\'');
    if (!r.ok())
        p_.logStatus(QStringLiteral("del omct ") + r.text(), 0);
}

void KeyInput::FinishLearning(HandheldSession& session, const QString& chosenArticle)
{
    const QString scancode = std::exchange(session.learningScancode, {});
    if (scancode.isEmpty())
        return;
    if (chosenArticle.isEmpty()) {
        dropPlaceholder(session, scancode);
        return;
    }
    const Status r = p_.db.exec(QStringLiteral("UPDATE omancodetab SET artnr = ? , artbez = ? WHERE scancode = ? AND artnr = '")
                                       + kPlaceholder + u'\'',
                                   {chosenArticle, articleName(chosenArticle, session).value_or(QString()), scancode});
    if (!r.ok()) {
        log(session, QStringLiteral("upd omct ") + r.text());
        dropPlaceholder(session, scancode);  // a placeholder left behind would block the key for good
    }
}

void KeyInput::openGroupList(HandheldSession& session, const QString& scancode, const QString& artnr)
{
    const qint32 group = NumberValue(QStringView(artnr).mid(kGroupKeyPrefix.size()));
    Rows groupRow = p_.db.query(QStringLiteral("SELECT grpbez FROM artgrp WHERE artgrp = ?"), {group});
    const QString groupName = groupRow.next() ? groupRow.text(QStringLiteral("grpbez")) : QString();
    if (!groupRow.ok())
        log(session, SqlErrorLine(groupRow.status()));
    log(session, QStringLiteral("ArtikelGrpTaste ") + scancode + QStringLiteral(": ") + QString::number(group) + u' '
                     + groupName);
    const QString list = GroupListName(group);
    if (!listHasEntries(list, session)) {
        p_.pad.SignalError(session);
        return;
    }
    const qint32 h = session.handheld;
    p_.station.BeginScreen(h, 16);
    p_.station.OpenList(list, 1, 0, {});
    p_.station.SetIndicator(255, 255, 0);
    p_.station.SendScreen(h);
}

void KeyInput::articleKey(HandheldSession& session, const QString& scancode, const QString& artnr)
{
    log(session, QStringLiteral("Artikeltaste") + scancode + QStringLiteral(": ") + artnr + u' '
                     + articleName(artnr, session).value_or(QString()));
    p_.pad.AddPadArticleAndShow(session, artnr, 1);
}

void KeyInput::ArticleNumberEntered(HandheldSession& session, const QString& input)
{
    const std::optional<QString> name = articleName(input, session);
    if (name) {
        log(session, QStringLiteral("PLU: ") + input + u' ' + *name);
        p_.pad.AddPadArticleAndShow(session, input, 1);
        return;
    }
    const qint32 h = session.handheld;
    p_.station.BeginScreen(h, 16);
    p_.station.ShowMessage(68, QStringLiteral("Achtung"), QStringLiteral(" Artikel ") + input + QStringLiteral(" nicht gefunden."));
    if (!session.isKeypad())
        p_.station.SetIndicator(255, 255, 0);
    p_.station.SendScreen(h);
}

std::optional<QString> KeyInput::articleName(const QString& artnr, const HandheldSession& session)
{
    Rows rows = p_.db.query(QStringLiteral("SELECT artbez FROM artikel WHERE artnr = ?"), {artnr});
    const bool found = rows.next();
    const QString name = found ? rows.text(QStringLiteral("artbez")) : QString();
    if (!rows.ok())
        log(session, SqlErrorLine(rows.status()));
    if (!found || !rows.ok())
        return std::nullopt;
    return name;
}

QString KeyInput::listEntryNumber(const QString& list, qint32 index, const HandheldSession& session)
{
    Rows rows = p_.db.query(QStringLiteral("SELECT * FROM omanlisttab WHERE listname = ? AND listindex = ?"),
                            {list, index});
    const QString artnr = rows.next() ? rows.text(QStringLiteral("artnr")) : QString();
    if (!rows.ok())
        log(session, SqlErrorLine(rows.status()));
    return artnr;
}

bool KeyInput::listHasEntries(const QString& list, const HandheldSession& session)
{
    Rows rows = p_.db.query(QStringLiteral("SELECT COUNT(*) AS entries FROM omanlisttab WHERE listname = ?"), {list});
    const bool hasEntries = rows.next() && rows.integer(QStringLiteral("entries")) > 0;
    if (!rows.ok())
        log(session, SqlErrorLine(rows.status()));
    else if (hasEntries)
        return true;
    log(session, QStringLiteral("Liste ") + list + QStringLiteral(" ist leer"));
    return false;
}
