// The main window under Qt's offscreen platform: it shows the rows model and writes the
// operator's choices back; closing waits for the gate.
#include "gateway/handheld_rows.h"
#include "platform/clock.h"
#include "startup/main_window.h"
#include "startup/status_log.h"
#include "testsupport/widget_application.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

GW_WIDGET_TEST_APPLICATION();

// Members are built in declaration order, so the clock exists before the log, and the log and rows
// before the window.
class MainWindowTest : public ::testing::Test {
protected:
    FixedClock clock{QDateTime(QDate(2024, 2, 3), QTime(12, 0))};
    StatusLog log{clock};
    HandheldRows rows;
    MainWindow window{log, rows};

    // The tests take index i as row i + 1, the order in which buildRows creates them.
    QList<QComboBox*> waiters() const { return window.findChildren<QComboBox*>(); }
    QList<QCheckBox*> beltBoxes() const { return window.findChildren<QCheckBox*>(); }
    // Searches every label of the window, the row labels and the status-bar version included.
    bool hasLabel(const QString& text) const
    {
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->text() == text)
                return true;
        return false;
    }
    // Looks only inside the menus of the menu bar; nullptr when no entry has that text.
    QAction* menuAction(const QString& text) const
    {
        for (QAction* top : window.menuBar()->actions())
            if (top->menu())
                for (QAction* a : top->menu()->actions())
                    if (a->text() == text)
                        return a;
        return nullptr;
    }
};

TEST_F(MainWindowTest, ShowsEightRowsStatusProtocolAndMenu)
{
    window.show();
    EXPECT_EQ(window.windowTitle(), "Korvex Orderman-Server");
    ASSERT_EQ(waiters().size(), 8);
    ASSERT_EQ(beltBoxes().size(), 8);
    EXPECT_EQ(beltBoxes()[0]->text(), "Gürteldrucker");
    EXPECT_TRUE(hasLabel("#00000"));
    EXPECT_TRUE(hasLabel("Kein Orderman angemeldet."));
    EXPECT_TRUE(hasLabel("Protokoll"));
    EXPECT_TRUE(hasLabel(GW_VERSION));
    EXPECT_EQ(window.menuBar()->actions().first()->text(), "Programm");
    ASSERT_NE(menuAction("Einstellungen"), nullptr);
    EXPECT_FALSE(menuAction("Einstellungen")->isEnabled());
    ASSERT_NE(menuAction("Beenden"), nullptr);

    int opened = 0;
    // Setting an opener enables the entry, so trigger() reaches it.
    window.setSettingsOpener([&] { ++opened; });
    menuAction("Einstellungen")->trigger();
    EXPECT_EQ(opened, 1);

    // The line reaches the pane through paneChanged; the number shows as "04711".
    log.log("Orderman MAX erkannt:", 4711);
    EXPECT_TRUE(window.findChild<QPlainTextEdit*>()->toPlainText().trimmed().endsWith("04711  Orderman MAX erkannt:"));
    // No gate is set, so this closes at once.
    window.close();
}

TEST_F(MainWindowTest, RowsFollowTheModelAndTheOperatorsChoicesGoBack)
{
    rows.setWaiterChoices({"1-Anna", "2-Bernd"});
    ASSERT_EQ(waiters()[0]->count(), 2);
    EXPECT_EQ(waiters()[4]->currentText(), "1-Anna");

    rows.setNumberLabel(2, "4711");
    rows.setPadText(2, "2x Cola");
    rows.setStatusText("1 Orderman im Netz");
    EXPECT_TRUE(hasLabel("4711"));
    EXPECT_TRUE(hasLabel("2x Cola"));
    EXPECT_TRUE(hasLabel("1 Orderman im Netz"));

    // An operator choice on row 2's combo goes back through selectWaiter.
    waiters()[1]->setCurrentIndex(1);
    EXPECT_EQ(rows.waiterText(2), "2-Bernd");
    beltBoxes()[1]->setChecked(true);
    EXPECT_TRUE(rows.row(2).beltPrinter);
    // A model change reaches the box through rowChanged.
    rows.setBeltPrinter(3, true);
    EXPECT_TRUE(beltBoxes()[2]->isChecked());
}

TEST_F(MainWindowTest, ClosingWaitsForTheGate)
{
    std::function<void()> closeLater;
    // The gate keeps the callback without calling it, so this close is ignored and the window
    // stays.
    window.setCloseGate([&](std::function<void()> closeNow) { closeLater = std::move(closeNow); });
    window.show();
    window.close();
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(bool(closeLater));
    // Called after the gate returned, the callback closes the window itself.
    closeLater();
    EXPECT_FALSE(window.isVisible());

    MainWindow second(log, rows);
    // A gate that approves inside its own call lets close() succeed at once.
    second.setCloseGate([](std::function<void()> closeNow) { closeNow(); });
    second.show();
    EXPECT_TRUE(second.close());
    EXPECT_FALSE(second.isVisible());
}

}  // namespace
