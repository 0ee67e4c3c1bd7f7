#pragma once
// A till with the reference schema, its printer codes, printers that keep what they get, and the
// kitchen tickets wired to them. The same fixture serves the single-engine and the engine tests.
#include "common/sql_literals.h"
#include "common/sys_log.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/ini_file.h"
#include "printing/device_print_engine.h"
#include "printing/kitchen_tickets.h"
#include "printing/memory_printer_channels.h"
#include "printing/print_log.h"
#include "printing/printer_code_table.h"
#include "printing/serial_pacing.h"
#include "schema_builder.h"
#include "testsupport/engine_test_target.h"
#include "testsupport/recording_print_engine.h"
#include "testsupport/scripted_operator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class NoPause final : public PrintPause {
public:
    void wait(int) override {}
};

// One ordered position of table `bestellung`.
struct Ordered {
    QString artnr;
    QString artbez;
    int kueprt = 1;
    int menge = 1;
    int artgrp = 0;
    int gang = 0;
    int gast = 0;
    QString kueinfo = {};
    QString belaginfo = {};
    int epreis = 0;
    int tisch = 12;
    int kdnr = 0;
};

// A kitchen printer row of `kueprtparam`.
struct KitchenPrinterRow {
    int drucker = 1;
    QString name;
    int grupp = 0;
    int sort = 0;
    bool split = false;
    bool bonvorlauf = false;
    bool kuesummer = false;
    int kopien = 0;
};

class KitchenTill {
public:
    static constexpr int kBranch = 1;
    static constexpr int kTill = 3;

    explicit KitchenTill(const ConnectionSpec& connectionSpec)
    {
        db.setLiteralForms(literalFormsOf(connectionSpec.engine));
        const Status opened = db.open(connectionSpec);
        EXPECT_TRUE(opened.ok()) << opened.text().toStdString();
        const Status created = createSchema(db);
        EXPECT_TRUE(created.ok()) << created.text().toStdString();
        run("INSERT INTO system ( id, kuebonport1, kuebonport2, kuebonport3, kuebonport4 ) "
            "VALUES ( 1, 'COM1', 'COM2', 'COM3', 'COM4' )");
        makeTickets();
    }

    // The forms the start-up probes find on each engine (docs/engines.md).
    static DbLiteralForms literalFormsOf(DbEngine engine)
    {
        switch (engine) {
        case DbEngine::PostgreSql: return {"PostgreSql", "E", -1};
        case DbEngine::MariaDb: return {"MYSQL", "D", -1};
        default: return {"MS-JET", "D", 0};
        }
    }

    void makeTickets()
    {
        KitchenTicketSetup setup{kBranch, kTill, folder()};
        tickets = std::make_unique<KitchenTickets>(
            KitchenTickets::Parts{db, clock, engine, codes, operatorPort, sysLog,
                                  [this](QString text, int) { status << text; }},
            setup);
    }

    KitchenRun print(int table = 12) { return tickets->PrintKitchenTickets(table, "3 - Vroni", 3); }

    void run(const QString& sql, const QVariantList& binds = {})
    {
        const Status r = db.exec(sql, binds);
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.text().toStdString();
    }

    // The engine refuses rows of `table` for article `artnr`, as it would a locked or broken row.
    void refuseArticle(const QString& table, const QString& artnr)
    {
        if (db.dialect().engine() == DbEngine::Sqlite)
            run("CREATE TRIGGER refuse_" + table + " BEFORE INSERT ON " + table + " WHEN NEW.artnr = '" + artnr
                + "' BEGIN SELECT RAISE(ABORT, 'kaputt'); END");
        else
            run("ALTER TABLE " + table + " ADD CONSTRAINT refuse_" + table + " CHECK (artnr <> '" + artnr + "')");
    }

    qint64 scalar(const QString& sql, const QVariantList& binds = {})
    {
        Rows rows = db.query(sql, binds);
        EXPECT_TRUE(rows.ok()) << sql.toStdString() << ": " << rows.status().text().toStdString();
        return rows.next() ? rows.integer("v") : -999999;
    }

    qint64 order(const Ordered& o)
    {
        run("INSERT INTO bestellung ( tisch, kdnr, gast, gang, artnr, artbez, artgrp, menge, epreis, kueprt, "
            "kueinfo, belaginfo ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )",
            {o.tisch, o.kdnr, o.gast, o.gang, o.artnr, o.artbez, o.artgrp, o.menge, o.epreis, o.kueprt,
             o.kueinfo.isNull() ? QString("") : o.kueinfo, o.belaginfo.isNull() ? QString("") : o.belaginfo});
        return scalar("SELECT MAX(id) AS v FROM bestellung");
    }

    void printer(const KitchenPrinterRow& p)
    {
        run("INSERT INTO kueprtparam ( drucker, name, grupp, sort, split, bonvorlauf, kuesummer, kopien ) "
            "VALUES ( ?, ?, ?, ?, " + SqlBool(p.split, db.dialect()) + ", " + SqlBool(p.bonvorlauf, db.dialect()) + ", "
                + SqlBool(p.kuesummer, db.dialect()) + ", ? )",
            {p.drucker, p.name, p.grupp, p.sort, p.kopien});
    }

    // The column "v" of every row, in the query's order.
    QStringList texts(const QString& sql, const QVariantList& binds = {})
    {
        Rows rows = db.query(sql, binds);
        QStringList out;
        while (rows.next())
            out << rows.text("v");
        EXPECT_TRUE(rows.ok()) << sql.toStdString() << ": " << rows.status().text().toStdString();
        return out;
    }

    void setSystem(const QString& column, const QVariant& value)
    {
        run("UPDATE system SET " + column + " = ?", {value});
    }
    void setSystemFlag(const QString& column, bool on)
    {
        run("UPDATE system SET " + column + " = " + SqlBool(on, db.dialect()));
    }

    bool announced(qint64 id)
    {
        Rows rows = db.query("SELECT haskuebon FROM bestellung WHERE id = ?", {id});
        EXPECT_TRUE(rows.ok() && rows.next());
        return rows.flag("haskuebon");
    }

    QString folder() const { return dir.path() + u'/'; }

    QTemporaryDir dir;
    Database db;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(18, 15, 0))};
    ScriptedOperator operatorPort;
    IniFile codesFile{folder() + "KASSEPRTCODES.INI"};
    PrinterCodeTable codes{codesFile};
    PrintLog printLog{clock, operatorPort, folder()};
    NoPause pause;
    MemoryPrinterChannels channels;
    DevicePrintEngine device{{codes, channels, operatorPort, printLog, pause, nullptr}};
    RecordingPrintEngine engine{device};
    SystemLog sysLog{db, clock, operatorPort, kBranch, kTill, folder()};
    QStringList status;
    std::unique_ptr<KitchenTickets> tickets;
};

// A line without its size codes (ESC "!" n) and other command bytes.
inline QString WithoutCodes(QString line)
{
    line.remove(QRegularExpression(QStringLiteral("\\x1B!.")));
    line.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1F]")));
    return line;
}

// The position lines ("2x Schnitzel") of each printed job, without size codes.
inline QList<QStringList> PositionLinesOfJobs(const std::vector<PrintJob>& jobs)
{
    static const QRegularExpression position(QStringLiteral("^-?\\d+x "));
    QList<QStringList> out;
    for (const PrintJob& job : jobs) {
        QStringList lines;
        for (const QString& line : job.lines) {
            const QString plain = WithoutCodes(line);
            if (position.match(plain).hasMatch())
                lines << plain;
        }
        out << lines;
    }
    return out;
}

// The printed bytes of a run, readable and lossless: printable ASCII as it is, every other byte
// (and the backslash) as \xNN, a line break after each line feed; each print headed by its device.
inline QString ReadableBytes(const MemoryPrinterChannels& channels)
{
    QString out;
    for (const MemoryPrinterChannels::Sent& sent : channels.sent()) {
        out += QStringLiteral("=== ") + sent.device + QStringLiteral(" ===\n");
        for (char c : sent.bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7F && byte != '\\')
                out += QChar(byte);
            else
                out += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
            if (byte == '\n')
                out += u'\n';
        }
        if (!out.endsWith(u'\n'))
            out += u'\n';
    }
    return out;
}

// Single-engine tests: a fresh SQLite file.
class KitchenTicketsTest : public ::testing::Test {
protected:
    static ConnectionSpec sqliteIn(const QTemporaryDir& dir)
    {
        return {DbEngine::Sqlite, dir.filePath(QStringLiteral("wirtex.db")), {}, {}, 0};
    }

    QTemporaryDir dbDir_;
    KitchenTill till{sqliteIn(dbDir_)};
};

// An engine test whose till is set up before each case; a case runs only when it is.
class KitchenTillTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        till = std::make_unique<KitchenTill>(spec_);
        if (HasFailure())
            GTEST_FAIL() << "till not set up";
    }

    std::unique_ptr<KitchenTill> till;
};
