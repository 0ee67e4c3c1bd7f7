/*
 * Tests PrintLineBuffer: it keeps exactly 4001 lines, reports the first extra line once, and
 * reports again after ClearPrintBuffer. Printing leaves the lines in place and hands each call's
 * flags to the engine unchanged.
 */
#include "printing/print_line_buffer.h"
#include "testsupport/recording_print_engine.h"
#include "testsupport/scripted_operator.h"

#include <gtest/gtest.h>

namespace {

const QString kOverflow = u"Maximale Anzahl der Druckzeilen erreicht.\r\n\r\nWeitere Zeilen werden ignoriert."_qs;

TEST(PrintLineBuffer, Keeps4001LinesAndSaysSoOnceWhenMoreCome)
{
    ScriptedOperator op;
    PrintLineBuffer buffer(op);
    // Lines "0" to "4000" fill the buffer exactly, with no message yet.
    for (int i = 0; i < 4001; ++i)
        buffer.AddPrintLine(QString::number(i));
    EXPECT_TRUE(op.interactions().empty());

    // The first extra line brings the single overflow message.
    buffer.AddPrintLine(u"4002nd"_qs);
    ASSERT_EQ(op.messageTexts(), QStringList{kOverflow});
    EXPECT_EQ(op.interactions().front().icon, OperatorPort::Icon::Critical);
    buffer.AddPrintLine(u"4003rd"_qs);
    EXPECT_EQ(op.interactions().size(), 1u);
    // lastIndex is size minus one: 4001 lines give 4000.
    EXPECT_EQ(buffer.lastIndex(), 4000);

    RecordingPrintEngine engine;
    EXPECT_TRUE(buffer.PrintBuffer(engine, u"COM1"_qs).ok);
    ASSERT_EQ(engine.jobs.size(), 1u);
    EXPECT_EQ(engine.jobs[0].lines.size(), 4001);
    // The last kept line is "4000"; the extra lines never reached the job.
    EXPECT_EQ(engine.jobs[0].lines.last(), u"4000"_qs);

    // A new printout may overflow again and is told again.
    buffer.ClearPrintBuffer();
    EXPECT_EQ(buffer.lastIndex(), -1);
    for (int i = 0; i < 4002; ++i)
        buffer.AddPrintLine(QString::number(i));
    // 4002 lines overflow by one, adding a second message to the first printout's.
    EXPECT_EQ(op.messageTexts().size(), 2);
}

TEST(PrintLineBuffer, PrintingLeavesTheLinesForAnotherTarget)
{
    ScriptedOperator op;
    PrintLineBuffer buffer(op);
    buffer.AddPrintLine(u"Tisch 12"_qs);
    buffer.AddPrintLine(u"1 Schnitzel"_qs);

    RecordingPrintEngine engine;
    buffer.PrintBuffer(engine, u"COM1"_qs);
    // The second print passes cutPaper false and slowMode true, so the flags of each job can be
    // told apart.
    buffer.PrintBuffer(engine, u"FILE:/tmp/x"_qs, false, true);

    ASSERT_EQ(engine.jobs.size(), 2u);
    EXPECT_EQ(engine.jobs[1].lines, engine.jobs[0].lines);
    EXPECT_EQ(engine.jobs[0].target, u"COM1"_qs);
    EXPECT_TRUE(engine.jobs[0].cutPaper);
    EXPECT_FALSE(engine.jobs[0].slowMode);
    EXPECT_FALSE(engine.jobs[1].cutPaper);
    EXPECT_TRUE(engine.jobs[1].slowMode);
    EXPECT_EQ(buffer.lines().size(), 2);
}

}  // namespace
