// gwoman-ticketview: what a printout looks like on the receipt printer. Reads the bytes sent to a
// serial, network or raw-queue printer, or a FILE: archive, and shows them as text (sizes as tags,
// cuts and drawer kicks as markers); --png draws the receipt as a picture.
#include "preview/escpos_reader.h"
#include "printing/print_archive.h"
#include "ticket_image.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace {

// Exit codes are 1 for unreadable input or an unwritable picture, 2 for bad usage, and 3 when the
// archive's check line does not match.
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCheckLine = 3;

// "-" reads standard input. On failure, error is set and the result is empty. An empty file also
// gives empty content, so callers must test error, not the bytes.
QByteArray readInput(const QString& name, QString& error)
{
    QFile file;
    const bool opened = name == u"-" ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened) {
        error = file.errorString();
        return {};
    }
    return file.readAll();
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Zeigt einen Ausdruck, wie ihn der Bondrucker druckt: ESC/POS-Bytes (COM, TCP, Druckwarteschlange) oder eine "
        "Archivdatei (FILE:) mit ihrer Prüfzeile."));
    parser.addHelpOption();
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Bild des Bons in diese PNG-Datei schreiben."),
                                 QStringLiteral("DATEI"));
    const QCommandLineOption columns(QStringLiteral("columns"),
                                     QStringLiteral("Zeichen je Zeile in Schrift A (Papierbreite), Vorgabe 42 (80 mm)."),
                                     QStringLiteral("N"));
    parser.addOptions({png, columns});
    parser.addPositionalArgument(QStringLiteral("DATEI"), QStringLiteral("Druckdaten oder Archiv; - liest die Standardeingabe."));
    // parse() is used rather than process(), so nothing exits or prints before an application
    // object exists; the application type depends on whether --png is set.
    const bool parsed = parser.parse(arguments);
    // Only the picture needs fonts, drawn off screen: the program runs where no display is.
    std::unique_ptr<QCoreApplication> app;
    if (parsed && parser.isSet(png)) {
        // Must be set before QGuiApplication is constructed for the platform choice to take
        // effect.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    if (!parsed) {
        err << parser.errorText() << "\n\n" << parser.helpText();
        return kExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    bool columnsOk = true;
    // The default of 42 is only checked against the range here. Without --columns, the paper width
    // comes from kReceiptPaperDots instead.
    const int columnCount = parser.isSet(columns) ? parser.value(columns).toInt(&columnsOk) : 42;
    if (parser.positionalArguments().size() != 1 || !columnsOk || columnCount < 10 || columnCount > 200) {
        err << parser.helpText();
        return kExitUsage;
    }


    const QString name = parser.positionalArguments().constFirst();
    QString error;
    const QByteArray content = readInput(name, error);
    if (!error.isEmpty()) {
        err << "Datei kann nicht gelesen werden: " << name << ": " << error << "\n";
        return kExitUnreadable;
    }
    // --columns N sets the paper to N font-A cells.
    const int paperDots = parser.isSet(columns) ? columnCount * kFontACellWidth : kReceiptPaperDots;
    const TicketPreview preview = PreviewOfPrintout(content, paperDots);
    // The text is written and flushed first, so it appears even when the picture or the check line
    // fails later.
    out << PreviewText(preview);
    out.flush();

    if (parser.isSet(png) && !DrawTicketPreview(preview).save(parser.value(png), "PNG")) {
        err << "Bild kann nicht geschrieben werden: " << parser.value(png) << "\n";
        return kExitUnreadable;
    }
    // The check line is tested last, so a mismatch exits with 3 only after the preview has been
    // shown.
    const PrintArchiveLines archive = SplitPrintArchive(content);
    if (archive.hasCheckLine && !archive.checkHolds()) {
        err << "Prüfzeile ###CRC:" << archive.storedCheck << " passt nicht zum Inhalt (berechnet " << archive.computedCheck
            << ").\n";
        return kExitCheckLine;
    }
    return 0;
}
