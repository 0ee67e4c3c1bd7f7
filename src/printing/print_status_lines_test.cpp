#include "printing/memory_printer_channels.h"
#include "printing/print_status_lines.h"
#include "printing/printing_fixture_test.h"

namespace {

// Headless printing leaves one status line when a printout starts and one when it ends, whatever
// the printer; the reason of a failure is the engine's message, which still reaches the operator
// port (headless: the status log).
TEST_F(PrintingTest, HeadlessPrintoutsAreTwoStatusLinesEach)
{
    struct Case {
        const char* target;
        QStringList lines;
        QStringList messages;
    };
    const Case cases[] = {
        {"COM1", {u"Druck auf COM1: 3 Zeilen"_qs, u"Druck auf COM1 beendet."_qs}, {}},
        {"LPT1", {u"Druck auf LPT1: 3 Zeilen"_qs, u"Druck auf LPT1 beendet."_qs}, {}},
        {"TCP:kueche", {u"Druck auf TCP:kueche: 3 Zeilen"_qs, u"Druck auf TCP:kueche beendet."_qs}, {}},
        {"COM2", {u"Druck auf COM2: 3 Zeilen"_qs, u"Druck auf COM2 fehlgeschlagen."_qs},
         {u"Ausdruck nicht möglich.\r\n\r\nCOM-Port 2 kann nicht geöffnet werden. \r\n\r\nGerät nicht verfügbar\r\n\r\n"
          "Falls Sie einen Windows-Treiber für Ihren Drucker installiert haben, so löschen Sie diesen, damit die "
          "Kasse direkten Zugriff auf den Port erhält."_qs}},
        {"USB1", {u"Druck auf USB1: 3 Zeilen"_qs, u"Druck auf USB1 fehlgeschlagen."_qs},
         {u"Ausdruck nicht möglich. Unzulässige Einstellung für Ausgabe: >USB1<"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        operator_.clear();
        QStringList lines;
        PrintStatusLines status(operator_, [&lines](const QString& text, qint32 h) {
            lines << (h == 0 ? text : u"handheld "_qs + text);
        });
        MemoryPrinterChannels channels;
        channels.setUnavailable({u"COM2"_qs});
        DevicePrintEngine device({codes_, channels, status, log_, pause_, nullptr});
        WatchedPrintEngine printing(device, status);

        (void)printing.MyPrint({QString::fromLatin1(c.target), {u"a"_qs, u"b"_qs, u"c"_qs}});

        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(operator_.messageTexts(), c.messages);
        EXPECT_TRUE(operator_.ofKind(ScriptedOperator::Kind::Progress).empty());
    }

    // Outside a printout progress is not printing's and passes on.
    PrintStatusLines status(operator_, [](const QString&, qint32) {});
    status.progress(u"Archivierung. Bitte warten..."_qs);
    EXPECT_EQ(operator_.ofKind(ScriptedOperator::Kind::Progress).size(), 1u);
}

}  // namespace
