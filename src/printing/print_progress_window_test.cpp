#include "printing/memory_printer_channels.h"
#include "printing/print_progress_window.h"
#include "printing/printing_fixture_test.h"

#include "startup/operator_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

// An engine that reports lines as the real one does and notes what the print window shows then.
class WatchedEngine final : public PrintEngine {
public:
    struct Seen {
        bool visible;
        bool modal;
        bool busyCursor;
        QString status;
        int value;
        int maximum;
    };

    explicit WatchedEngine(PrintProgressWindow& window) : window_(window) {}

    PrintResult MyPrint(const PrintJob& job) override
    {
        const int last = int(job.lines.size()) - 1;
        for (int i = 0; i <= last; ++i) {
            window_.progress(i == 1 ? u"Schubladenöffnung..."_qs
                                    : QStringLiteral("Belegdruck Zeile %1 von %2. Bitte warten...").arg(i).arg(last));
            look();
            if (job.lines[i] == u"nested" && nested)
                nested->MyPrint({job.target, {u"a"_qs}});
        }
        window_.progress(u"Belegdruck beendet."_qs);
        look();
        return PrintResult::success();
    }

    void look()
    {
        seen.push_back({window_.isVisible(), window_.windowModality() == Qt::ApplicationModal,
                        QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor,
                        window_.statusText(), window_.progressValue(), window_.progressMaximum()});
    }

    std::vector<Seen> seen;
    PrintEngine* nested = nullptr;

private:
    PrintProgressWindow& window_;
};

using PrintProgressWindowTest = PrintingTest;

TEST_F(PrintProgressWindowTest, FollowsTheLinesOfAPrintWhileItRuns)
{
    PrintProgressWindow window(operator_);
    WatchedEngine engine(window);
    WatchedPrintEngine modal(engine, window);
    engine.nested = &modal;

    ASSERT_TRUE(modal.MyPrint({u"COM1"_qs, {u"Tisch 4"_qs, u"drawer"_qs, u"nested"_qs, u"Ende"_qs}}).ok);

    ASSERT_EQ(engine.seen.size(), 7u);  // four lines, the nested print's line and end, the end
    for (const WatchedEngine::Seen& s : engine.seen) {
        EXPECT_TRUE(s.visible && s.modal && s.busyCursor);
        EXPECT_EQ(s.maximum, 3);  // the outer printout's last index
    }
    EXPECT_EQ(engine.seen[0].status, u"Belegdruck Zeile 0 von 3. Bitte warten..."_qs);
    EXPECT_EQ(engine.seen[1].status, u"Schubladenöffnung..."_qs);
    EXPECT_EQ(engine.seen[1].value, 0);  // a status without a line number keeps the bar
    EXPECT_EQ(engine.seen[2].value, 2);
    EXPECT_EQ(engine.seen.back().value, 3);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(operator_.interactions().empty());  // progress stayed in the window
}

TEST_F(PrintProgressWindowTest, MessagesOfTheEnginePassToTheOperator)
{
    PrintProgressWindow window(operator_);
    MemoryPrinterChannels channels;
    channels.setQueues({u"bon|EPSON TM-T88V"_qs});
    DevicePrintEngine engine({codes_, channels, window, log_, pause_, nullptr});
    WatchedPrintEngine modal(engine, window);

    ASSERT_TRUE(modal.MyPrint({u"WIN"_qs, {u"1"_qs, u"2"_qs, u"3"_qs}}).ok);
    EXPECT_EQ(window.progressValue(), window.progressMaximum());
    EXPECT_FALSE(modal.MyPrint({u"USB1"_qs, {u"x"_qs}}).ok);

    EXPECT_EQ(operator_.messageTexts(), QStringList{u"Ausdruck nicht möglich. Unzulässige Einstellung für Ausgabe: >USB1<"_qs});
    window.progress(u"Außerhalb eines Drucks"_qs);
    ASSERT_EQ(operator_.ofKind(ScriptedOperator::Kind::Progress).size(), 1u);
}

// A print on a handheld's behalf that fails shows its message and goes on: the box does not wait
// for its OK (the other handhelds would wait with it), and the window is gone when the print is.
TEST_F(PrintProgressWindowTest, AFailedPrintShowsItsMessageWithoutWaiting)
{
    DialogOperator boxes;
    boxes.setMessagesWait(false);
    PrintProgressWindow window(boxes);
    MemoryPrinterChannels channels;
    channels.setUnavailable({u"COM2"_qs});
    DevicePrintEngine engine({codes_, channels, window, log_, pause_, nullptr});
    WatchedPrintEngine printing(engine, window);

    EXPECT_FALSE(printing.MyPrint({u"COM2"_qs, {u"Tisch 4"_qs}}).ok);

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QMessageBox* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            shown = box;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->text().contains(u"COM-Port 2 kann nicht geöffnet werden."_qs));
    EXPECT_FALSE(shown->isModal());
    shown->close();
}

}  // namespace
