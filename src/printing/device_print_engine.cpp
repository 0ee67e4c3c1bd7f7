/*
 * Sends a print job to the kind of target its target text resolves to; a refused target ends in a
 * failure message. Archives go to a file, and parallel ports get each line with CR LF. Serial
 * ports, the customer display, network printers and receipt printers behind an OS queue all go
 * through sendRaw. sendRaw writes the init and character table codes, then each line, handling
 * drawer codes, form feeds, queue directives and pacing pauses, then the optional cut, and finally
 * closes the channel. Other OS queues are handed to the page printer. Every failure goes through
 * fail(), which shows a critical operator message and returns the same text in the result.
 */
#include "printing/device_print_engine.h"

#include "common/check_codes.h"
#include "common/fixed_text.h"
#include "platform/operator_port.h"
#include "printing/escpos_directives.h"
#include "printing/page_printer.h"
#include "printing/print_archive.h"
#include "printing/print_log.h"
#include "printing/printer_bytes.h"
#include "printing/printer_channel.h"
#include "printing/printer_code_table.h"
#include "printing/receipt_printer_family.h"
#include "printing/serial_pacing.h"

// The settings of one raw print, filled by the caller before sendRaw. Only printSerial sets paced,
// and only printQueue sets directives.
struct DevicePrintEngine::RawRun {
    bool logBytes = false;
    bool paced = false;
    SerialPacing pacing;
    // Receipt printers behind an OS queue: the directive lines the page printers understand.
    std::optional<EscPosDirectives> directives;
};

namespace {

using Kind = PrintTarget::Kind;

const QString kCrLf = QStringLiteral("\r\n");
// The title of the operator message when a device cannot be opened, written to, or closed.
const QString kHardwareProblem = QStringLiteral("Hardware-Problem");

QString printFailureMessage(const QString& target, const QString& error)
{
    return QStringLiteral("Fehler bei Druck auf ") + target + kCrLf + kCrLf + QStringLiteral("Das System meldet: ") + error;
}

QString serialOpenMessage(int port, const QString& error)
{
    return QStringLiteral("Ausdruck nicht möglich.") + kCrLf + kCrLf + QStringLiteral("COM-Port ")
           + QString::number(port) + QStringLiteral(" kann nicht geöffnet werden. ") + kCrLf + kCrLf + error + kCrLf
           + kCrLf
           + QStringLiteral("Falls Sie einen Windows-Treiber für Ihren Drucker installiert haben, so löschen Sie "
                            "diesen, damit die Kasse direkten Zugriff auf den Port erhält.");
}

QString customerDisplayOpenMessage(const QString& error)
{
    return QStringLiteral("Ausdruck nicht möglich.") + kCrLf + kCrLf
           + QStringLiteral("Der Anschluss der Kundenanzeige kann nicht geöffnet werden.") + kCrLf + kCrLf
           + QStringLiteral("Das System meldet: ") + error;
}

// The status while line i of 0..last goes out; the print window moves its bar by it.
QString lineProgress(int i, int last)
{
    // i counts from 0 and last is the final index, so a three line job shows "Zeile 0 von 2"
    // through "Zeile 2 von 2".
    return QStringLiteral("Belegdruck Zeile %1 von %2. Bitte warten...").arg(i).arg(last);
}

// The leading whole number of a text, as the suite reads its settings ("9600" → 9600, "abc" → 0).
int leadingNumber(const QString& text)
{
    // Digits are read after trimming and stop at the first other character, so "9600 baud" gives
    // 9600. Once the value exceeds 10000000 reading stops, so "123456789012" gives 12345678 and
    // the value cannot overflow an int.
    int value = 0;
    for (QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9' || value > 10000000)
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// The line as the print log shows it: control characters as ".".
QString printableForm(const QByteArray& bytes)
{
    // Latin-1 maps each byte to one character, so the text lines up with the hex column next to
    // it.
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text) {
        if (c.unicode() < 32)
            c = u'.';
    }
    return text;
}

}  // namespace

// An unrecognised target resolves to Refused and leaves the switch, so it ends at the failure
// message below.
PrintResult DevicePrintEngine::MyPrint(const PrintJob& job)
{
    const PrintTarget target = ResolvePrintTarget(job.target);
    switch (target.kind) {
    case Kind::Archive:
        return printArchive(target, job);
    case Kind::SerialPort:
    case Kind::CustomerDisplay:
        return printSerial(target, job);
    case Kind::Network:
        return printNetwork(target, job);
    case Kind::ParallelPort:
        return printParallel(target, job);
    case Kind::DefaultQueue:
    case Kind::NamedQueue:
        return printQueue(target, job);
    case Kind::Refused:
        break;
    }
    return fail(refusedTargetMessage(job.target));
}

QString DevicePrintEngine::refusedTargetMessage(const QString& target) const
{
    // The origin lookup is optional. With it, the message names where the bad target was
    // configured, for example " (eingestellt in system.kuebonport2)".
    const QString origin = originOf_ ? originOf_(target) : QString();
    const QString message = RefusedTargetMessage(target);
    return origin.isEmpty() ? message : message + QStringLiteral(" (eingestellt in %1)").arg(origin);
}

PrintResult DevicePrintEngine::printArchive(const PrintTarget& target, const PrintJob& job)
{
    p_.operatorPort.progress(QStringLiteral("Archivierung. Bitte warten..."));
    const QString error = WritePrintArchive(ArchiveFilePath(target.name, programFolder_), job.lines);
    if (!error.isEmpty())
        return fail(printFailureMessage(target.text, error));
    return PrintResult::success();
}

// Handles both a numbered serial port and the customer display's pass-through printer. They share
// the delay setting and sendRaw, but differ in pacing, line settings and how the channel is
// opened.
PrintResult DevicePrintEngine::printSerial(const PrintTarget& target, const PrintJob& job)
{
    RawRun run;
    run.logBytes = code("PRTLOG") == "JA";
    run.paced = true;
    int serialDelay = 0;
    // The first byte of SERIAL-DELAY counts in 10 ms steps; 1 to 99 is taken. A value of 100 or
    // more is reported to the operator, and the print goes on without the delay.
    if (const QByteArray delay = code("SERIAL-DELAY"); !delay.isEmpty() && quint8(delay[0]) > 0) {
        if (quint8(delay[0]) >= 100) {
            p_.operatorPort.message(
                QStringLiteral("Falsche Einstellung für 'SERIAL-DELAY' in 'KASSEPRTCODES.INI'. Geben Sie Werte "
                               "zwischen 1 und 100 an (n*10 msec)."),
                OperatorPort::Icon::Exclamation);
        } else {
            serialDelay = quint8(delay[0]);
        }
    }
    log(QStringLiteral("---"), run.logBytes);
    log(QStringLiteral("Starte Druck..."), run.logBytes);

    ChannelOpening opening;
    if (target.kind == Kind::SerialPort) {
        const QString handshake = p_.codes.PrinterCode(QStringLiteral("HANDSHAKE"));
        // An unset HANDSHAKE or XONXOFF selects XonXoff; any other value turns the handshake off
        // for both the pacing and the line.
        const bool xonXoff = handshake.isEmpty() || handshake == u"XONXOFF";
        log(xonXoff ? QStringLiteral("Handshake: XonXoff") : QStringLiteral("Handshake: NONE"), run.logBytes);
        run.pacing = SerialPacing::For(SerialPacing::Port::Serial,
                                       xonXoff ? SerialPacing::Handshake::XonXoff : SerialPacing::Handshake::None,
                                       job.slowMode, serialDelay);
        // The baud rate is the leading number of BAUD, so "9600" gives 9600 and an unset or
        // non-numeric code gives 0.
        const SerialLine line{leadingNumber(p_.codes.PrinterCode(QStringLiteral("BAUD"))), xonXoff};
        opening = p_.channels.openSerial(target.number, line);
        if (!opening.channel)
            return fail(serialOpenMessage(target.number, opening.error), kHardwareProblem);
        log(QStringLiteral("Port %1 geöffnet").arg(target.number), run.logBytes);
    } else {
        run.pacing = SerialPacing::For(SerialPacing::Port::CustomerDisplay, SerialPacing::Handshake::None,
                                       job.slowMode, serialDelay);
        // The display lends its own port: it is told to show its text and pass the line through
        // before the receipt, and the channel gives the port back when closed.
        opening = p_.channels.openCustomerDisplayPrinter();
        if (!opening.channel)
            return fail(customerDisplayOpenMessage(opening.error), kHardwareProblem);
    }
    return sendRaw(*opening.channel, run, job);
}

// Network printers get the raw bytes with neither pacing nor directives.
PrintResult DevicePrintEngine::printNetwork(const PrintTarget& target, const PrintJob& job)
{
    RawRun run;
    run.logBytes = code("PRTLOG") == "JA";
    log(QStringLiteral("---"), run.logBytes);
    log(QStringLiteral("Starte Druck..."), run.logBytes);
    ChannelOpening opening = p_.channels.openNetwork(target.name, target.number);
    if (!opening.channel)
        return fail(printFailureMessage(target.text, opening.error), kHardwareProblem);
    log(QStringLiteral("Verbindung zu %1:%2 geöffnet").arg(target.name).arg(target.number), run.logBytes);
    return sendRaw(*opening.channel, run, job);
}

PrintResult DevicePrintEngine::sendRaw(PrinterChannel& channel, const RawRun& run, const PrintJob& job)
{
    // Logs the channel's error text and fails with it; every write and the close use it to end the
    // print at once.
    const auto broken = [&] {
        const QString error = channel.errorText();
        log(QStringLiteral("Fehler: ") + error, run.logBytes);
        return fail(printFailureMessage(job.target, error), kHardwareProblem);
    };

    // A line whose bytes equal one of these codes opens the drawer and is sent without a line end.
    QList<QByteArray> drawerCodes;
    for (const char* token : {"SCHUBLADE_ALT", "SCHUBLADE", "SCHUBLADE_LONG_PULSE", "SCHUBLADE_2",
                              "SCHUBLADE_2_LONG_PULSE"}) {
        // An unset code must not match the empty line, or blank lines would lose their line end.
        if (QByteArray drawer = code(token); !drawer.isEmpty())
            drawerCodes.append(drawer);
    }
    // The init and character table codes go out together before the first line, so every line is
    // printed with that table.
    if (!channel.write(code("PRTINIT") + code(kCharacterTableToken)))
        return broken();
    log(QStringLiteral("%1 Druckzeilen").arg(job.lines.size()), run.logBytes);

    // For an empty job last is -1, the loop is skipped, and only the cut and close follow.
    const int last = int(job.lines.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // Directives are only looked for on the queue path; elsewhere every line becomes plain
        // printer bytes.
        const std::optional<QByteArray> directive = run.directives ? run.directives->bytesFor(job.lines[i]) : std::nullopt;
        const QByteArray bytes = directive ? *directive : PrinterLineBytes(job.lines[i]);
        if (run.logBytes) {
            // Each log entry holds the 1-based line number padded to four digits, the line with
            // control bytes shown as dots padded to 45 columns, and the bytes in hex.
            p_.log.WritePrintLog(ZeroPadLong(i + 1, 4) + QStringLiteral(": ") + PadRight(printableForm(bytes), 45)
                                 + QStringLiteral(" | ") + HexText(QByteArrayView(bytes)));
        }
        QByteArray out = bytes;
        // Drawer codes and lines ending in a form feed are sent without CR LF. Every other plain
        // line gets CR LF, while a directive already carries its own line end.
        if (!directive && drawerCodes.contains(bytes)) {
            p_.operatorPort.progress(QStringLiteral("Schubladenöffnung..."));
            log(QStringLiteral("Sende Code für Schubladenöffnung..."), run.logBytes);
        } else if (!directive && bytes.endsWith('\f')) {
            p_.operatorPort.progress(QStringLiteral("Papiervorschub..."));
        } else {
            p_.operatorPort.progress(lineProgress(i, last));
            if (!directive)
                out += "\r\n";
        }
        if (!channel.write(out))
            return broken();
        // Pauses come only on the paced serial path, after the lines the pacing names. In the
        // test, 27 display lines give one 35 ms pause.
        if (run.paced && run.pacing.pausesAfter(i)) {
            log(QStringLiteral("Pause für Drucker..."), run.logBytes);
            p_.pause.wait(run.pacing.pauseMs);
        }
    }
    if (job.cutPaper) {
        log(QStringLiteral("Sende Code für Papierschnitt..."), run.logBytes);
        p_.operatorPort.progress(QStringLiteral("Papierschnitt..."));
        if (!channel.write(code("CUTTER") + "\r\n"))
            return broken();
    }
    log(QStringLiteral("Schließe Port..."), run.logBytes);
    p_.operatorPort.progress(QStringLiteral("Belegdruck beendet."));
    // A failed close counts as a failed print, just as a failed write does.
    if (!channel.close())
        return broken();
    log(QStringLiteral("Druckvorgang beendet."), run.logBytes);
    return PrintResult::success();
}

// Parallel ports get every line as printer bytes with CR LF, with no log, drawer, form feed or
// directive handling. Writing stops at the first failed write, and the channel's error text is
// then reported.
PrintResult DevicePrintEngine::printParallel(const PrintTarget& target, const PrintJob& job)
{
    const QString port = QStringLiteral("LPT%1").arg(target.number);
    ChannelOpening opening = p_.channels.openParallel(target.number);
    if (!opening.channel)
        return fail(printFailureMessage(port, opening.error));
    PrinterChannel& channel = *opening.channel;
    bool written = true;
    const int last = int(job.lines.size()) - 1;
    for (int i = 0; i <= last && written; ++i) {
        p_.operatorPort.progress(lineProgress(i, last));
        written = channel.write(PrinterLineBytes(job.lines[i]) + "\r\n");
    }
    if (written && job.cutPaper)
        written = channel.write(code("CUTTER") + "\r\n");
    // This status is shown before close() is called.
    p_.operatorPort.progress(QStringLiteral("Programm wartet auf Drucker-Bereitschaft an ") + port
                             + QStringLiteral("..."));
    if (!written || !channel.close())
        return fail(printFailureMessage(port, channel.errorText()));
    return PrintResult::success();
}

PrintResult DevicePrintEngine::printQueue(const PrintTarget& target, const PrintJob& job)
{
    // A named queue that is missing brings a warning and falls back to the default queue. If that
    // is missing too, the print fails.
    const bool named = target.kind == Kind::NamedQueue;
    QueueLookup queue = p_.channels.findQueue(named ? target.name : QString());
    QString deviceName = named ? target.name : queue.name;
    if (named && !queue.found) {
        p_.operatorPort.message(QStringLiteral("Die Druckausgabe konnte nicht auf '") + target.name
                                    + QStringLiteral("' umgestellt werden. Ausdruck erfolgt auf Standarddrucker."),
                                OperatorPort::Icon::Exclamation);
        queue = p_.channels.findQueue({});
        deviceName = queue.name;
    }
    if (!queue.found)
        return fail(printFailureMessage(job.target, queue.error));

    const bool forceEpson = p_.codes.PrinterCode(QStringLiteral("FORCE_EPSON")) == u"JA";
    // The queue counts as a receipt printer when its device name (with FORCE_EPSON) or its make
    // and model says so. Only such queues get raw ESC/POS bytes; all others are printed as pages.
    if (!IsReceiptPrinter(deviceName, forceEpson) && !IsReceiptPrinter(queue.makeAndModel, false)) {
        if (!p_.pages)
            return fail(printFailureMessage(job.target, QStringLiteral("Kein Seitendruck für '") + queue.name
                                                            + QStringLiteral("' verfügbar.")));
        return p_.pages->printPages(queue.name, job);
    }
    RawRun run;
    run.logBytes = code("PRTLOG") == "JA";
    // Queue printers understand the directive lines, so barcodes, fonts and pictures are turned
    // into ESC/POS bytes here.
    run.directives.emplace(p_.codes);
    log(QStringLiteral("---"), run.logBytes);
    log(QStringLiteral("Starte Druck..."), run.logBytes);
    ChannelOpening opening = p_.channels.openRawQueue(queue.name, QStringLiteral("Belegdruck"));
    if (!opening.channel)
        return fail(printFailureMessage(job.target, opening.error));
    return sendRaw(*opening.channel, run, job);
}

PrintResult DevicePrintEngine::fail(const QString& text, const QString& title)
{
    // The operator sees the same text that the returned failure carries, with an optional title.
    p_.operatorPort.message(text, OperatorPort::Icon::Critical, title);
    return PrintResult::failure(text);
}

void DevicePrintEngine::log(const QString& text, bool on)
{
    if (on)
        p_.log.WritePrintLog(text);
}

QByteArray DevicePrintEngine::code(const char* token) const
{
    // Reads the code by its token from the code table and turns the setting into the bytes sent to
    // the printer.
    return PrinterCommandBytes(p_.codes.PrinterCode(QString::fromUtf8(token)));
}
