/*
 * Drives StationSettingsDialog through its widgets, found by object name, against the fixture's
 * database and a scripted operator that records each message. The tests check the port shown on
 * opening and that a save writes the chosen entry or is refused when nothing is chosen. They also
 * check that deleting a key rereads the grid with the next key current, that a database failure
 * leaves the grid unchanged, and that a delete on an empty table does nothing.
 */
#include "gateway/station_settings_dialog.h"
#include "gateway/station_settings_fixture_test.h"
#include "testsupport/scripted_operator.h"
#include "testsupport/widget_application.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <memory>

namespace {

GW_WIDGET_TEST_APPLICATION();

class StationSettingsDialogTest : public StationSettingsTest {
protected:
    std::unique_ptr<StationSettingsDialog> open()
    {
        auto dialog = std::make_unique<StationSettingsDialog>(db(), clock, op);
        ports = dialog->findChild<QComboBox*>("ComboOMan");
        keys = dialog->findChild<QTableView*>("dgKeys");
        // Uses EXPECT because gtest's ASSERT macros can only be used in functions returning void.
        EXPECT_TRUE(ports && keys);
        return dialog;
    }
    void click(QWidget& dialog, const char* button)
    {
        auto* b = dialog.findChild<QPushButton*>(button);
        // The missing button's name goes into the failure message, and the click is skipped.
        ASSERT_TRUE(b) << button;
        b->click();
    }

    ScriptedOperator op;
    QComboBox* ports = nullptr;
    QTableView* keys = nullptr;
};

TEST_F(StationSettingsDialogTest, OpensOnTheStoredPortAndSavesTheChosenOne)
{
    run("UPDATE system SET comoman = 'L'");
    auto dialog = open();
    EXPECT_EQ(ports->currentText(), "L - LAN (OMB4)");
    // A known stored value opens the dialog without any message.
    EXPECT_TRUE(op.interactions().empty());

    ports->setCurrentIndex(0);
    click(*dialog, "cmdSave");

    EXPECT_EQ(storedPort(), "0");
    ASSERT_EQ(op.interactions().size(), 1u);
    EXPECT_EQ(op.interactions()[0].text, "Daten gespeichert.");
    EXPECT_EQ(op.interactions()[0].icon, OperatorPort::Icon::Information);
}

TEST_F(StationSettingsDialogTest, AnUnknownStoredPortIsExplainedAndNotSavedUnchosen)
{
    // Two characters, so PortEntryFor finds no entry and explains the value.
    run("UPDATE system SET comoman = '12'");
    auto dialog = open();
    EXPECT_EQ(ports->currentIndex(), -1);
    ASSERT_EQ(op.interactions().size(), 1u);
    EXPECT_TRUE(op.interactions()[0].text.contains("\"12\"")) << op.interactions()[0].text.toStdString();
    EXPECT_EQ(op.interactions()[0].icon, OperatorPort::Icon::Exclamation);

    // Saving with no selection leaves the stored value untouched.
    click(*dialog, "cmdSave");
    EXPECT_EQ(storedPort(), "12");
    EXPECT_EQ(op.interactions().back().text, "Bitte einen Orderman-Port wählen.");
    EXPECT_EQ(op.interactions().back().icon, OperatorPort::Icon::Exclamation);
}

TEST_F(StationSettingsDialogTest, DeletesTheCurrentKeyAndShowsTheRest)
{
    auto dialog = open();
    ASSERT_EQ(keys->model()->rowCount(), 3);
    EXPECT_EQ(keys->model()->columnCount(), 4);
    EXPECT_EQ(keys->model()->index(2, 2).data().toString(), "GRP:4");

    // Deleting row 1 ("18") leaves "17" and "33"; row 1 is current again and now holds "33".
    keys->setCurrentIndex(keys->model()->index(1, 0));
    click(*dialog, "cmdDelScancode");

    EXPECT_EQ(keyScancodes(), QStringList({"17", "33"}));
    ASSERT_EQ(keys->model()->rowCount(), 2);
    EXPECT_EQ(keys->model()->index(1, 1).data().toString(), "33");
    EXPECT_EQ(keys->currentIndex().row(), 1) << "the next key is current, ready for the next delete";
    EXPECT_TRUE(op.interactions().empty());
}

TEST_F(StationSettingsDialogTest, DeleteFailuresAreShownAndTheGridStays)
{
    auto dialog = open();
    keys->setCurrentIndex(keys->model()->index(0, 0));
    // Dropping the key table after opening makes the delete fail while the grid still holds three
    // rows.
    run("DROP TABLE omancodetab");

    click(*dialog, "cmdDelScancode");

    ASSERT_EQ(op.interactions().size(), 1u);
    EXPECT_EQ(op.interactions()[0].icon, OperatorPort::Icon::Exclamation);
    EXPECT_FALSE(op.interactions()[0].text.isEmpty());
    EXPECT_EQ(keys->model()->rowCount(), 3);
}

TEST_F(StationSettingsDialogTest, DeleteOnAnEmptyTableDoesNothing)
{
    run("DELETE FROM omancodetab");
    auto dialog = open();
    // With no rows there is no current index, so the delete returns before any database call or
    // message.
    click(*dialog, "cmdDelScancode");
    EXPECT_TRUE(op.interactions().empty());
    click(*dialog, "cmdClose");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

}  // namespace
