// The demo's menu card against the demo's data, and the file gwoman-dbinit writes for it.
#include "demo_data.h"
#include "demo_menu_card.h"
#include "dbinit_options.h"
#include "orders/menu_card_file.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns a pointer to the first table with that name in the given list, or nullptr when no table
// has that name.
const DemoTable* table(const QList<DemoTable>& tables, const QString& name)
{
    for (const DemoTable& t : tables) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

// Checks four things. The demo card encodes, and every key has a label. Every learned key in
// omancodetab is on the card. Each learned artbez starts with the first six characters of its card
// label; for example, "Wiener Schnitzel" gives "Wiener", which "Wiener Schnitzel vom Kalb" starts
// with.
TEST(DemoMenuCard, FitsTheBlockAndCarriesEveryLearnedKeyOfTheDemo)
{
    const MenuCard card = demoMenuCard();
    ASSERT_TRUE(EncodeMenuCard(card).ok()) << EncodeMenuCard(card).error.toStdString();
    QHash<QString, QString> labels;
    for (const MenuCardKey& k : card.keys) {
        EXPECT_FALSE(k.label.isEmpty()) << k.scancode;
        // Keyed by the scancode as text, so lookups with omancodetab's values converted by
        // toString() match.
        labels.insert(QString::number(k.scancode), k.label);
    }

    const DemoTable* learned = table(demoMenu(), "omancodetab");
    ASSERT_TRUE(learned);
    const qsizetype scancode = learned->columns.indexOf("scancode");
    const qsizetype artbez = learned->columns.indexOf("artbez");
    for (const QVariantList& row : learned->rows) {
        // A learned key that is not on the printed card could never be pressed.
        ASSERT_TRUE(labels.contains(row[scancode].toString())) << row[scancode].toString().toStdString();
        EXPECT_TRUE(row[artbez].toString().startsWith(labels[row[scancode].toString()].left(6)))
            << labels[row[scancode].toString()].toStdString() << " / " << row[artbez].toString().toStdString();
    }
}

TEST(DemoMenuCard, OptionWritesTheFileAloneOrWithTheDatabase)
{
    // The first two cases are accepted. An empty path is rejected with an error naming the option.
    // --demo or --engine without --sqlite or --odbc is rejected with an error naming those two.
    const struct {
        QStringList args;
        bool ok;
        const char* errorPart;
    } cases[] = {
        {{"--menu-card", "/k/oman.bly"}, true, ""},
        {{"--sqlite", "w.db", "--demo", "--menu-card", "/k/oman.bly"}, true, ""},
        {{"--menu-card", ""}, false, "--menu-card"},
        {{"--demo", "--menu-card", "/k/oman.bly"}, false, "--sqlite oder --odbc"},
        {{"--engine", "mariadb", "--menu-card", "/k/oman.bly"}, false, "--sqlite oder --odbc"},
    };
    for (const auto& c : cases) {
        const DbInitArguments a = parseDbInitArguments(QStringList{"gwoman-dbinit"} + c.args, {});
        EXPECT_EQ(a.ok, c.ok) << c.args.join(' ').toStdString();
        // An empty errorPart is contained in any string, so the accepted cases effectively check
        // only a.ok and the path.
        EXPECT_TRUE(a.error.contains(c.errorPart)) << a.error.toStdString();
        if (a.ok) {
            EXPECT_EQ(a.options.menuCardFile, "/k/oman.bly");
        }
    }

    // Runs the built gwoman-dbinit for real, reads its file back and requires the decoded card to
    // equal demoMenuCard().
    QTemporaryDir dir;
    const QString path = dir.filePath("oman.bly");
    QProcess p;
    p.start(QStringLiteral(GW_DBINIT_EXE), {"--menu-card", path});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const MenuCardFileRead read = ReadMenuCardFile(path);
    ASSERT_EQ(read.status, MenuCardFileRead::Status::Ok);
    EXPECT_EQ(DecodeMenuCard(read.block).card, demoMenuCard());

    // The parent folder does not exist, so the write fails. The test expects exit code 1 and the
    // German error text on stderr.
    p.start(QStringLiteral(GW_DBINIT_EXE), {"--menu-card", dir.filePath("missing-folder/oman.bly")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("kann nicht geschrieben werden"));
}

}  // namespace
