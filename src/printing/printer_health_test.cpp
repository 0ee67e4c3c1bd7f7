// Which printers fail, for the service's status line: a printer is listed after a failed printout
// until its next good one, and the printing is still shown as before.
#include "printing/print_status_lines.h"
#include "printing/printer_health.h"
#include "testsupport/scripted_operator.h"

#include <gtest/gtest.h>

TEST(PrinterHealth, APrinterIsFailingFromAFailedPrintoutUntilItsNextGoodOne)
{
    ScriptedOperator op;
    QStringList shown;
    PrintStatusLines lines(op, [&shown](const QString& text, qint32) { shown << text; });
    PrinterHealth health(lines);
    const auto print = [&](const char* target, bool ok) {
        const PrintJob job{QString::fromLatin1(target), {QStringLiteral("x")}};
        health.printStarted(job);
        health.printEnded(job, ok ? PrintResult::success() : PrintResult::failure(QStringLiteral("aus")));
    };

    print("COM2", false);
    print("TCP:10.0.0.5:9100", false);
    print("COM2", false);
    EXPECT_EQ(health.failing(), QStringList({"TCP:10.0.0.5:9100", "COM2"}));
    print("FILE:KUECHE.TXT", true);
    print("TCP:10.0.0.5:9100", true);
    EXPECT_EQ(health.failing(), QStringList({"COM2"}));
    EXPECT_EQ(shown.size(), 10);  // every printout still has its two lines
    EXPECT_EQ(shown.last(), "Druck auf TCP:10.0.0.5:9100 beendet.");
}
