// The till's dispenser port (systemhw.comschankanl) alone switches the dispenser files on, on every
// engine: 1 or more writes a file per line with a dispenser code, anything else writes none.
#include "kitchen_fixture.h"
#include "testsupport/engine_test_target.h"

#include <QDir>
#include <QFile>

namespace {

class KitchenDispenserSwitch : public KitchenTillTest {};

QStringList dispenserFiles(const KitchenTill& t)
{
    return QDir(t.folder()).entryList({"SCHANK*"}, QDir::Files, QDir::Name);
}

TEST_P(KitchenDispenserSwitch, ThePortOfThisTillSwitchesTheFilesOn)
{
    const struct {
        const char* name;
        QString tillRow;  // systemhw row, or none
        bool writes;
    } cases[] = {
        {"no row for this till", {}, false},
        {"port Null", "INSERT INTO systemhw ( filnr, kasse, comschankanl ) VALUES ( 1, 3, NULL )", false},
        {"port 0", "INSERT INTO systemhw ( filnr, kasse, comschankanl ) VALUES ( 1, 3, 0 )", false},
        {"another till's port", "INSERT INTO systemhw ( filnr, kasse, comschankanl ) VALUES ( 1, 4, 2 )", false},
        {"port 1", "INSERT INTO systemhw ( filnr, kasse, comschankanl ) VALUES ( 1, 3, 1 )", true},
        {"port 7", "INSERT INTO systemhw ( filnr, kasse, comschankanl ) VALUES ( 1, 3, 7 )", true},
    };
    KitchenTill& t = *till;
    t.printer({.drucker = 2, .name = "SCHANK"});
    t.run("INSERT INTO artikel ( artnr, artbez, schankanlcode ) VALUES ( '50', 'Helles', '01' ), "
          "( '51', 'Spezi', '' )");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.run("DELETE FROM systemhw");
        if (!c.tillRow.isEmpty())
            t.run(c.tillRow);
        // The systemhw row replaces the printer ports, so the bar printer is named on it too.
        t.run("UPDATE systemhw SET kuebonport2 = 'COM2'");
        const QStringList before = dispenserFiles(t);
        t.order({"50", "Helles", 2, 2});
        t.order({"51", "Spezi", 2, 1});  // no dispenser code: never a file

        const KitchenRun run = t.print();

        ASSERT_TRUE(run.result.ok()) << run.result.text().toStdString();
        EXPECT_TRUE(run.failedDestinations.isEmpty());
        QStringList added = dispenserFiles(t);
        for (const QString& old : before)
            added.removeOne(old);
        ASSERT_EQ(added.size(), c.writes ? 1 : 0) << added.join(' ').toStdString();
        if (!c.writes)
            continue;
        QFile file(t.folder() + added.front());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "0300201\r\n");  // till 03, quantity 002, code 01
    }
}

GW_INSTANTIATE_FOR_ENGINES(KitchenDispenserSwitch);

}  // namespace
