/*
 * Tests how DevicePrintEngine handles print queues. IsReceiptPrinter must know receipt printers by
 * model name. Receipt queues get raw bytes through the channels, while other queues go to the
 * PagePrinter. Also covered are the fallback for an unknown queue name, failure with no queue or
 * no page output, and an unreachable print service.
 */
#include "printing/memory_printer_channels.h"
#include "printing/page_printer.h"
#include "printing/printing_fixture_test.h"
#include "printing/raw_queue_channel.h"
#include "printing/receipt_printer_family.h"

namespace {

struct FamilyCase {
    const char* name;
    bool receipt;
};

class ReceiptFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(ReceiptFamilyTest, KnowsReceiptPrintersByName)
{
    EXPECT_EQ(IsReceiptPrinter(QString::fromUtf8(GetParam().name), false), GetParam().receipt) << GetParam().name;
}

// Several receipt model names of different makers count as receipt printers; office models and an
// empty name do not.
INSTANTIATE_TEST_SUITE_P(Names, ReceiptFamilyTest,
                         ::testing::Values(FamilyCase{"EPSON TM-T88V Receipt", true}, FamilyCase{"Epson_TM_T20", true},
                                           FamilyCase{"EPSON Advanced Printer Driver", true},
                                           FamilyCase{"Epson BA-T500", true}, FamilyCase{"Metapace T-3", true},
                                           FamilyCase{"Citizen CT-S310", true}, FamilyCase{"CMP-30", true},
                                           FamilyCase{"PRT100", true}, FamilyCase{"BIXOLON SRP-350", true},
                                           FamilyCase{"EPSON WF-3720", false}, FamilyCase{"Kyocera FS-1020", false},
                                           FamilyCase{"", false}));

// Records each queue it is asked to print on and always succeeds.
class RecordingPages final : public PagePrinter {
public:
    PrintResult printPages(const QString& queue, const PrintJob& job) override
    {
        queues << queue;
        return PrintResult::success();
    }
    QStringList queues;
};

using PrintQueueTest = PrintingTest;

TEST_F(PrintQueueTest, ReceiptQueuesGetRawBytesOthersGetPages)
{
    MemoryPrinterChannels channels;
    // Each entry is "queue|model"; "Kueche" has no model.
    channels.setQueues({u"Buero|HP LaserJet 4"_qs, u"bon|EPSON TM-T88V"_qs, u"Kueche"_qs});
    RecordingPages pages;
    DevicePrintEngine e = engine(channels, &pages);

    // The model of queue "bon" marks it as a receipt printer, so it gets raw bytes.
    ASSERT_TRUE(e.MyPrint({u"WIN:bon"_qs, {u"Bon"_qs}}).ok);  // by its model
    // The default here, "Buero", is an office printer, so its print goes to the PagePrinter and
    // not to a channel.
    ASSERT_TRUE(e.MyPrint({u"WIN"_qs, {u"Brief"_qs}}).ok);     // default queue: an office printer
    ASSERT_EQ(channels.sent().size(), 1u);
    EXPECT_EQ(channels.sent()[0].device, u"QUEUE:bon"_qs);
    // The raw bytes are a fixed prefix, the line with CR LF, then the cut bytes with CR LF.
    EXPECT_EQ(channels.sent()[0].bytes, Bytes({27, 116, 19}) + "Bon\r\n" + Bytes({29, 86, 49}) + "\r\n");
    EXPECT_TRUE(channels.sent()[0].closed);
    EXPECT_EQ(pages.queues, QStringList{u"Buero"_qs});

    // With FORCE_EPSON set, a queue without a known model also gets raw bytes.
    setCode(u"FORCE_EPSON"_qs, u"JA"_qs);
    ASSERT_TRUE(e.MyPrint({u"NETZKueche"_qs, {u"Bon"_qs}}).ok);
    EXPECT_EQ(channels.sent().back().device, u"QUEUE:Kueche"_qs);
    EXPECT_TRUE(operator_.messageTexts().isEmpty());
}

TEST_F(PrintQueueTest, UnknownNamedQueueFallsBackToTheDefaultWithAMessage)
{
    MemoryPrinterChannels channels;
    channels.setQueues({u"Standard|EPSON TM-T20"_qs});
    DevicePrintEngine e = engine(channels);

    // An unknown queue name is not an error: the print goes to the default queue after a message.
    ASSERT_TRUE(e.MyPrint({u"WIN:Bar"_qs, {u"x"_qs}}).ok);
    EXPECT_EQ(operator_.messageTexts(),
              QStringList{u"Die Druckausgabe konnte nicht auf 'Bar' umgestellt werden. Ausdruck erfolgt auf "
                          "Standarddrucker."_qs});
    EXPECT_EQ(channels.sent().back().device, u"QUEUE:Standard"_qs);
}

TEST_F(PrintQueueTest, NoQueueAtAllOrNoPageOutputFails)
{
    MemoryPrinterChannels channels;
    DevicePrintEngine e = engine(channels);
    // No queues at all makes the print fail.
    EXPECT_FALSE(e.MyPrint({u"WIN"_qs, {u"x"_qs}}).ok);

    channels.setQueues({u"Buero|HP LaserJet 4"_qs});
    // This engine has no page output, so an office queue cannot be printed.
    const PrintResult result = e.MyPrint({u"WIN"_qs, {u"x"_qs}});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(u"Fehler bei Druck auf WIN\r\n\r\n"_qs));
    // Each failed print showed one message.
    EXPECT_EQ(operator_.messageTexts().size(), 2);
}

TEST(RawQueue, UnreachablePrintServiceIsReportedNotHung)
{
    QTemporaryDir dir;
    // Points the print service at a socket that does not exist, so the lookup and the opening must
    // fail instead of waiting.
    qputenv("CUPS_SERVER", (dir.path() + QStringLiteral("/no-cups.sock")).toLocal8Bit());
    const QueueLookup lookup = FindPrintQueue(u"bon"_qs);
    EXPECT_FALSE(lookup.found);
    EXPECT_FALSE(RawQueueChannel::open(u"bon"_qs, u"Belegdruck"_qs).channel);
    // Unset again so that later tests reach the usual print service.
    qunsetenv("CUPS_SERVER");
}

}  // namespace
