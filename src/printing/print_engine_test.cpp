/*
 * Tests DevicePrintEngine on refused targets, on the setting column named by an optional lookup
 * callback, on a channel that breaks during a print, and on the progress texts that each kind of
 * printer reports. Printer output goes to MemoryPrinterChannels, and operator output goes to the
 * fixture's ScriptedOperator.
 */
#include "printing/memory_printer_channels.h"
#include "printing/printing_fixture_test.h"

namespace {

// Runs once per target string in the instantiation below.
class RefusedTargetTest : public PrintingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedTargetTest, RefusedWithTheMessageAndNothingSent)
{
    MemoryPrinterChannels channels;
    DevicePrintEngine e = engine(channels);
    const QString target = QString::fromUtf8(GetParam());

    const PrintResult result = e.MyPrint({target, {u"x"_qs}});

    EXPECT_FALSE(result.ok);
    // The refused target is quoted between ">" and "<", so an empty target shows as "><".
    const QString message = u"Ausdruck nicht möglich. Unzulässige Einstellung für Ausgabe: >"_qs + target + QStringLiteral("<");
    EXPECT_EQ(result.error, message);
    const auto messages = operator_.ofKind(ScriptedOperator::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, message);
    EXPECT_EQ(messages[0].icon, OperatorPort::Icon::Critical);
    // Refusal happens before any channel is opened.
    EXPECT_TRUE(channels.sent().empty());
}

// The cases are an unknown port kind, a non-digit port, port numbers past COM9 and LPT3, an empty
// target, and a TCP port that is not a number.
INSTANTIATE_TEST_SUITE_P(Targets, RefusedTargetTest,
                         ::testing::Values("USB1", "COMA", "COM10", "LPT4", "", "TCP:drucker:abc"));

// The installer has to find where "KUECHE" was typed in: the message names the column when the
// engine knows it, and stays as it was when it does not.
TEST_F(PrintingTest, ARefusedTargetNamesTheColumnItWasSetIn)
{
    MemoryPrinterChannels channels;
    // The callback maps a target to the setting it came from; an empty string means unknown, and
    // then no column is added.
    DevicePrintEngine e({codes_, channels, operator_, log_, pause_, nullptr}, folder(), [](const QString& target) {
        return target == u"KUECHE" ? QStringLiteral("system.kuebonport2") : QString();
    });
    EXPECT_EQ(e.MyPrint({u"KUECHE"_qs, {u"x"_qs}}).error,
              u"Ausdruck nicht möglich. Unzulässige Einstellung für Ausgabe: >KUECHE< (eingestellt in system.kuebonport2)"_qs);
    EXPECT_EQ(e.MyPrint({u"USB1"_qs, {u"x"_qs}}).error,
              u"Ausdruck nicht möglich. Unzulässige Einstellung für Ausgabe: >USB1<"_qs);
}

TEST_F(PrintingTest, PrinterLostMidPrintFailsWithAMessage)
{
    MemoryPrinterChannels channels;
    // The memory channels fail partway through the printout, so the failure hits an open channel
    // rather than the opening.
    channels.setBreakAfter(10);
    DevicePrintEngine e = engine(channels);

    // A serial port, the display and a TCP target without a port all report the break the same
    // way.
    for (const QString& target : {u"COM2"_qs, u"DISP"_qs, u"TCP:kueche"_qs}) {
        // Cleared so each target's messages and progress are checked on their own.
        operator_.clear();
        const PrintResult result = e.MyPrint({target, {u"Zeile 1"_qs, u"Zeile 2"_qs}});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, u"Fehler bei Druck auf "_qs + target + QStringLiteral("\r\n\r\nDas System meldet: Verbindung unterbrochen"));
        EXPECT_EQ(operator_.messageTexts(), QStringList{result.error});
        // A broken print must not claim to have finished.
        EXPECT_NE(operator_.ofKind(ScriptedOperator::Kind::Progress).back().text, u"Belegdruck beendet."_qs);
    }
}

// The print window moves its bar by these texts, so every printer that takes lines reports them.
TEST_F(PrintingTest, ProgressShowsTheLineBeingPrinted)
{
    struct Case {
        const char* target;
        QStringList progress;
    };
    // Three lines give "von 2". On COM1 the drawer line reports its own text instead of "Zeile 1",
    // and the printout ends with the cut and end texts. On LPT1 every line is numbered, and the
    // printout ends with the wait for the printer.
    const Case cases[] = {
        {"COM1", {u"Belegdruck Zeile 0 von 2. Bitte warten..."_qs, u"Schubladenöffnung..."_qs,
                  u"Belegdruck Zeile 2 von 2. Bitte warten..."_qs, u"Papierschnitt..."_qs, u"Belegdruck beendet."_qs}},
        // A parallel printer takes the drawer kick as a line like any other.
        {"LPT1", {u"Belegdruck Zeile 0 von 2. Bitte warten..."_qs, u"Belegdruck Zeile 1 von 2. Bitte warten..."_qs,
                  u"Belegdruck Zeile 2 von 2. Bitte warten..."_qs,
                  u"Programm wartet auf Drucker-Bereitschaft an LPT1..."_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        operator_.clear();
        MemoryPrinterChannels channels;
        DevicePrintEngine e = engine(channels);
        ASSERT_TRUE(e.MyPrint({QString::fromLatin1(c.target), {u"a"_qs, codes_.PrinterCode(u"SCHUBLADE"_qs), u"b"_qs}}).ok);

        QStringList progress;
        for (const auto& p : operator_.ofKind(ScriptedOperator::Kind::Progress))
            progress << p.text;
        EXPECT_EQ(progress, c.progress);
    }
}

}  // namespace
