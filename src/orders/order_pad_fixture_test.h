#pragma once
// The pad and the keys on the demo restaurant: reference schema, demo data and the selection lists
// built from them, in a real SQLite file. The fake station records what each handheld is sent.
#include "demo_loader.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "gateway/handheld_work.h"
#include "orders/order_pad.h"
#include "orders/selection_lists.h"
#include "platform/database.h"
#include "schema_builder.h"
#include "testsupport/fake_station.h"
#include "testsupport/scripted_operator.h"
#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

#include <algorithm>

// Station calls and pad lines read as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// What the keypad screens ask of the work: the pad's lines and the entries of omanlisttab.
class PadScreensWork final : public HandheldWork {
public:
    explicit PadScreensWork(Database& db) : db_(db) {}
    OrderPad* pad = nullptr;
    int tableLoads = 0;

    void LoadTableForCheckout(HandheldSession&) override { ++tableLoads; }
    QStringList KeypadPadLines(const HandheldSession& session, int maxLines) override
    {
        return pad->KeypadPadLines(session, maxLines);
    }
    QStringList ListEntryTexts(const QString& listName) override
    {
        QStringList texts;
        Rows rows = db_.query("SELECT artbez FROM omanlisttab WHERE listname = ? ORDER BY listindex", {listName});
        while (rows.next())
            texts << rows.text("artbez");
        return texts;
    }

private:
    Database& db_;
};

class OrderPadTest : public ::testing::Test {
protected:
    OrderPadTest()
    {
        work.pad = &pad;
        db().setLiteralForms({"MS-JET", "D", -1});
    }

    // A logged-on handheld with a table: a touch one taking an order, a keypad one in its order screen.
    static HandheldSession sessionOf(qint32 h, int row, const QString& model, qint32 table)
    {
        HandheldSession session;
        session.handheld = h;
        session.row = row;
        session.model = model;
        session.table = table;
        session.numpadPurpose = NumpadPurpose::Table;
        session.keypadMode = KeypadMode::Order;
        return session;
    }

    void SetUp() override
    {
        ASSERT_TRUE(till.ok());
        const Status schema = createSchema(db());
        ASSERT_TRUE(schema.ok()) << schema.text().toStdString();
        const Status demo = loadDemoData(db());
        ASSERT_TRUE(demo.ok()) << demo.text().toStdString();
        ASSERT_TRUE(BuildSelectionLists(db(), op).committed);
    }

    Database& db() { return till.db(); }
    void run(const QString& sql, const QVariantList& binds = {})
    {
        const Status r = db().exec(sql, binds);
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.text().toStdString();
    }

    // The pad of h as "pos quantity x artnr", by position.
    QStringList padOf(const HandheldSession& session)
    {
        QStringList lines;
        Rows rows = db().query("SELECT * FROM omanscr WHERE oman = ? ORDER BY pos", {session.handheld});
        while (rows.next())
            lines << QString("%1 %2x%3").arg(rows.integer("pos")).arg(rows.integer("menge")).arg(rows.text("artnr"));
        return lines;
    }
    // The list index of an entry of omanlisttab (the lists are sorted by name, not by number).
    qint32 indexOf(const QString& list, const QString& artnr)
    {
        Rows rows = db().query("SELECT listindex FROM omanlisttab WHERE listname = ? AND artnr = ?", {list, artnr});
        EXPECT_TRUE(rows.next()) << list.toStdString() << " has no " << artnr.toStdString();
        return qint32(rows.integer("listindex"));
    }
    QStringList lastScreenOf(const HandheldSession& session) const
    {
        const auto screens = station.screensOf(session.handheld);
        return screens.isEmpty() ? QStringList() : screens.last();
    }
    static QStringList errorSignalOf(const HandheldSession& session)
    {
        const QString h = QString::number(session.handheld);
        if (session.isKeypad())
            return {"BeginScreen(" + h + ", 16)", "EndTextBlock()", "SetIndicator(80, 127, " + h + ")",
                    "SendScreen(" + h + ")"};
        return {"BeginScreen(" + h + ", 16)", "SetIndicator(255, 255, 0)", "SendScreen(" + h + ")"};
    }
    static bool anyStartsWith(const QStringList& texts, const QString& prefix)
    {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(prefix); });
    }
    // Cursor steps: down when positive, up when negative.
    void moveCursor(HandheldSession& session, int steps)
    {
        for (; steps > 0; --steps)
            pad.MoveCursorDown(session);
        for (; steps < 0; ++steps)
            pad.MoveCursorUp(session);
    }
    void add(HandheldSession& session, const QStringList& articles)
    {
        for (const QString& artnr : articles)
            ASSERT_TRUE(pad.AddPadArticle(session, artnr, 1)) << artnr.toStdString();
    }

    TempSqlite till;
    ScriptedOperator op;
    FakeStation station;
    HandheldRows rows;
    PadScreensWork work{till.db()};
    HandheldScreens screens{station, rows, work};
    QStringList lines;  // status lines
    OrderPad pad{{till.db(), station, screens, rows, [this](const QString& text, qint32) { lines << text; }}};
    HandheldSession max = sessionOf(7, 1, "MAX", 12);
    HandheldSession leo = sessionOf(9, 2, "LEO", 5);
};
