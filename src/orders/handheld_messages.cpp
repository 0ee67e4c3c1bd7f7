#include "orders/handheld_messages.h"

#include "common/sql_error_line.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_session.h"
#include "orders/handheld_note.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "printing/kitchen_settings.h"
#include "printing/print_line_buffer.h"
#include "tables/system_row.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

const QString kHeading = QStringLiteral("NACHRICHT VON ORDERMAN");

// The note's text as print lines. The text comes from the handheld: control characters and
// printer command characters are taken out, and a line that would read as a print directive
// ("#IMAGE:", "#FONT:") is indented, so a waiter's note cannot open a drawer, cut the paper or
// make the printer load a file.
QStringList noteTextLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList out;
    for (QString line : text.split(lineBreak)) {
        line.removeIf([](QChar c) {
            const char16_t u = c.unicode();
            return u < 32 || u == 127 || (u >= 0xF780 && u <= 0xF7FF);
        });
        if (line.startsWith(u'#'))
            line.prepend(u' ');
        out << line;
    }
    return out;
}

// The drawing as a file for the "#IMAGE:" line of a page printout; gone with the object.
std::unique_ptr<QTemporaryFile> noteBitmapFile(const HandheldNote& note)
{
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/notiz-XXXXXX.bmp"));
    const QByteArray bitmap = NoteBitmap(note);
    if (!file->open() || file->write(bitmap) != bitmap.size() || !file->flush())
        return nullptr;
    return file;
}

// The printout a kitchen printer gets, by the start of its port text: the text on printers that
// take raw lines (COM, LPT, a network printer, an archive), text and drawing on an OS queue. "NETZ"
// and anything else get nothing; a malformed port of a printing kind reaches the engine, which
// refuses it with its message.
enum class NoteForm { None, Text, Page };

NoteForm noteFormFor(const QString& port)
{
    for (const char16_t* prefix : {u"COM", u"LPT", u"TCP:", u"FILE:"}) {
        if (port.startsWith(QStringView(prefix)))
            return NoteForm::Text;
    }
    return port.startsWith(u"WIN") ? NoteForm::Page : NoteForm::None;
}

}  // namespace

void HandheldMessages::MessageReceived(const HandheldSession& session, const Note& note, qint32 pointCount)
{
    p_.logStatus(QStringLiteral("FAX Received"), session.handheld);
    if (pointCount < 1)
        return;
    // A handheld that is not logged on has no row: no picture box, no waiter (the note still prints).
    p_.notes.show(session.row, ReceivedNote(note));
    printNote(session, note);
    p_.notes.hide(session.row);
}

void HandheldMessages::printNote(const HandheldSession& session, const Note& note)
{
    Rows system = SystemRow::Read(p_.db, {SystemRow::KitchenPortColumn(1), SystemRow::KitchenPrinterColumn(1)});
    QString port, printer;
    if (system.next()) {
        port = system.text(SystemRow::KitchenPortColumn(1)).trimmed();
        printer = system.text(SystemRow::KitchenPrinterColumn(1));
    }
    if (!system.ok()) {
        p_.logStatus(SqlErrorLine(system.status(), QStringLiteral("system")), session.handheld);
        return;
    }
    const NoteForm form = noteFormFor(port);
    const QString waiter = session.row >= 1 && session.row <= HandheldRows::kRows ? p_.rows.waiterText(session.row) : QString();
    const QString when = p_.clock.now().toString(QStringLiteral("dd.MM.yy HH:mm"));

    PrintLineBuffer buffer(p_.operatorPort);
    std::unique_ptr<QTemporaryFile> drawing;
    if (form == NoteForm::Text) {
        for (const QString& line : {kHeading, waiter, when, QStringLiteral(" "), QStringLiteral(" ")})
            buffer.AddPrintLine(line);
        for (const QString& line : noteTextLines(note.text))
            buffer.AddPrintLine(line);
        for (int i = 0; i < 6; ++i)
            buffer.AddPrintLine(QStringLiteral(" "));  // paper feed
    } else if (form == NoteForm::Page) {
        for (const QString& line : {QStringLiteral(" "), kHeading, waiter, when, QStringLiteral(" ")})
            buffer.AddPrintLine(line);
        if ((drawing = noteBitmapFile(ReceivedNote(note))))
            buffer.AddPrintLine(QStringLiteral("#IMAGE:") + drawing->fileName());
        for (const QString& line : noteTextLines(note.text))
            buffer.AddPrintLine(line);
        buffer.AddPrintLine(QStringLiteral(" "));
    } else {
        return;  // "NETZ" or no kitchen printer: the note is only shown
    }
    const PrintResult printed = buffer.PrintBuffer(p_.printEngine, KitchenPrinterTarget(port, printer));
    if (!printed.ok)
        p_.logStatus(QStringLiteral("FAX nicht gedruckt: ") + printed.error.simplified(), session.handheld);
}

void HandheldMessages::ControlError(qint32 errorNumber)
{
    p_.logStatus(QStringLiteral("ORDERMAN-FEHLER: Error %1 occured during processing").arg(errorNumber), 0);
}
