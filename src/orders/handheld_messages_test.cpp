/*
 * Tests how HandheldMessages handles a note sent from a handheld. Each test builds it over a
 * temporary SQLite database whose system table holds the first kitchen printer's port, plus a
 * fixed clock, a scripted operator, the handheld rows and the notes model. A log callback records
 * each status line as "<handheld> <text>". A recording engine captures each print job as a target
 * and its lines, and its duringPrint hook lets a test look at the picture box and the drawing
 * while the job is running. Other tests use the device print engine to check the archive file and
 * the message a headless office printer gives.
 */
#include "orders/handheld_messages.h"

#include "gateway/handheld_rows.h"
#include "gateway/handheld_session.h"
#include "orders/handheld_note.h"
#include "platform/clock.h"
#include "printing/device_print_engine.h"
#include "printing/memory_printer_channels.h"
#include "printing/print_log.h"
#include "printing/printer_code_table.h"
#include "printing/qt_page_printer.h"
#include "printing/serial_pacing.h"
#include "testsupport/recording_print_engine.h"
#include "testsupport/scripted_operator.h"
#include "testsupport/temp_sqlite.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The row of the handheld whose notes the tests send.
constexpr int kRow = 2;

// Shared fixture: handheld 7 is logged on in row kRow, and the row's waiter choice is "1-Anna",
// which the printouts show as the waiter line.
class HandheldMessagesTest : public ::testing::Test {
protected:
    HandheldMessagesTest()
    {
        rows_.setWaiterChoices({u"1-Anna"_qs});
        session_.handheld = 7;
        session_.row = kRow;
    }

    void setKitchenPort(const QString& port)
    {
        // Writes one system row whose kuebonport1 is the given port. Tests that call this more
        // than once first empty the table, so the row read back is always this one.
        ASSERT_TRUE(db_.db().exec(u"INSERT INTO system (kuebonport1, kuebonprt1) VALUES (?, 'Kueche')"_qs, {port}).ok());
    }

    HandheldMessages messages(PrintEngine& engine)
    {
        // The last part is the status callback: it stores the handheld number and the text, so
        // "FAX Received" from handheld 7 becomes "7 FAX Received".
        return HandheldMessages({db_.db(), engine, operator_, clock_, rows_, notes_,
                                 [this](const QString& text, qint32 h) { log_ << QStringLiteral("%1 %2").arg(h).arg(text); }});
    }

    // Three points: the origin, (1000, 500), which the drawing test looks for at pixel (100, 50),
    // and (5000, 5000), which lies outside the 2000-unit box.
    static Note note(QString text) { return Note{{{0, 0}, {1000, 500}, {5000, 5000}}, std::move(text)}; }

    TempSqlite db_{{u"CREATE TABLE system (kuebonport1 VARCHAR(20), kuebonprt1 VARCHAR(50))"_qs}};
    // 2024-02-03 09:05:07 prints as "03.02.24 09:05", with the seconds dropped.
    FixedClock clock_{QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7))};
    ScriptedOperator operator_;
    HandheldRows rows_;
    HandheldNotes notes_;
    HandheldSession session_;
    QStringList log_;
    RecordingPrintEngine engine_;
};

struct PortCase {
    const char* port;
    // The lines of the printout expected for the port. An empty list means no print job at all.
    QStringList lines;  // "#IMAGE:" stands for a line naming the drawing's file
};

TEST_F(HandheldMessagesTest, NotePrintsOnTheFirstKitchenPrinterByItsPortKind)
{
    const QString head = u"NACHRICHT VON ORDERMAN"_qs;
    const QString when = u"03.02.24 09:05"_qs;
    // Plain ports get the head, the waiter, the time, two blank lines, the note text split at its
    // CRLF, and six trailing blanks. Office printers (WIN) get a leading blank and the drawing
    // line between the time and the text.
    const QStringList textOnly = {head, u"1-Anna"_qs, when, u" "_qs, u" "_qs, u"Bitte"_qs, u"ohne Zwiebeln"_qs,
                                  u" "_qs, u" "_qs, u" "_qs, u" "_qs, u" "_qs, u" "_qs};
    const QStringList withDrawing = {u" "_qs, head, u"1-Anna"_qs, when, u" "_qs, u"#IMAGE:"_qs, u"Bitte"_qs,
                                     u"ohne Zwiebeln"_qs, u" "_qs};
    // NETZ, DISP and an empty port still show and hide the note and log its receipt, but send no
    // job.
    const PortCase cases[] = {
        {"COM2", textOnly}, {"LPT1", textOnly}, {"TCP:192.168.1.40:9100", textOnly}, {"FILE:KUECHE1.TXT", textOnly},
        {"WIN", withDrawing}, {"WIN:Kueche", withDrawing}, {"NETZ", {}}, {"DISP", {}}, {"", {}},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.port);
        // Each case starts from an empty system table so exactly one kitchen port is configured.
        ASSERT_TRUE(db_.db().exec(u"DELETE FROM system"_qs).ok());
        setKitchenPort(QString::fromLatin1(c.port));
        RecordingPrintEngine engine;
        // What the picture box showed during the print, and the drawing the printout names (the
        // file is gone once the note is handled).
        bool noteShownWhilePrinting = false;
        QImage drawing;
        // Runs while the engine handles the job, the only moment the note is still in the picture
        // box and the drawing's file still exists.
        engine.duringPrint = [&] {
            noteShownWhilePrinting = notes_.shown(kRow) != nullptr;
            for (const QString& line : engine.jobs.back().lines) {
                if (line.startsWith(u"#IMAGE:"))
                    drawing = QImage(line.mid(7));
            }
        };
        // Counts noteChanged signals for this case only. The connection is removed again after
        // MessageReceived so later cases start from zero.
        int changes = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&notes_, &HandheldNotes::noteChanged, [&changes] { ++changes; });
        log_.clear();

        messages(engine).MessageReceived(session_, note(u"Bitte\r\nohne Zwiebeln"_qs), 3);

        EXPECT_EQ(log_, QStringList{u"7 FAX Received"_qs});
        QObject::disconnect(counting);
        // Two signals, one when the note is shown and one when it is hidden, and the row ends
        // empty whether or not anything printed.
        EXPECT_EQ(changes, 2);  // shown, then hidden again
        EXPECT_EQ(notes_.shown(kRow), nullptr);
        if (c.lines.isEmpty()) {
            EXPECT_TRUE(engine.jobs.empty());
            continue;
        }
        ASSERT_EQ(engine.jobs.size(), 1u);
        // The job goes to the port string exactly as stored, including its kind prefix and
        // parameters.
        EXPECT_EQ(engine.jobs[0].target, QString::fromLatin1(c.port));
        EXPECT_TRUE(noteShownWhilePrinting);
        QStringList lines = engine.jobs[0].lines;
        // The drawing's file name differs on every run, so the line is cut back to its "#IMAGE:"
        // marker before the lists are compared.
        for (QString& line : lines) {
            if (line.startsWith(u"#IMAGE:"))
                line = u"#IMAGE:"_qs;
        }
        EXPECT_EQ(lines, c.lines);
        if (c.lines.contains(u"#IMAGE:"_qs)) {
            ASSERT_FALSE(drawing.isNull());
            // At 10 units per pixel the point (1000, 500) lands on pixel (100, 50), which must be
            // dark in the drawing read during the print.
            EXPECT_LT(qGray(drawing.pixel(100, 50)), 128);  // the point (1000, 500)
            // Index 5 is the drawing line in withDrawing. Once MessageReceived returns, the file
            // it names must be gone.
            EXPECT_FALSE(QFile::exists(engine.jobs[0].lines[5].mid(7)));  // removed after printing
        }
    }
}

// A handheld that is not logged on has no row: the note goes to the kitchen archive without a
// waiter line and without a picture box.
TEST_F(HandheldMessagesTest, NoteOfAHandheldWithoutRowIsArchivedWithoutWaiter)
{
    // A FILE port naming a path in the test's folder, so the real device engine appends the
    // printout there and the test can read it back.
    const QString archive = db_.folder() + u"KUECHE1.TXT"_qs;
    setKitchenPort(u"FILE:"_qs + archive);
    const IniFile codeFile(db_.folder() + u"KASSEPRTCODES.INI"_qs);
    const PrinterCodeTable codes(codeFile);
    MemoryPrinterChannels channels;
    PrintLog printLog(clock_, operator_, db_.folder());
    EventLoopPause pause;
    DevicePrintEngine engine({codes, channels, operator_, printLog, pause, nullptr});
    int changes = 0;
    QObject::connect(&notes_, &HandheldNotes::noteChanged, [&changes] { ++changes; });
    // A session with a handheld number but no row, as for a handheld that is not logged on.
    HandheldSession unregistered;
    unregistered.handheld = 555;

    messages(engine).MessageReceived(unregistered, note(u"Tisch 4 wartet"_qs), 3);

    EXPECT_EQ(log_, QStringList{u"555 FAX Received"_qs});
    // No row means no picture box, so noteChanged is never emitted.
    EXPECT_EQ(changes, 0);
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The archive is Latin-1 text with CRLF line ends. The second line is empty where a logged-on
    // handheld would have its waiter.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(u"\r\n"_qs);
    EXPECT_EQ(lines.mid(0, 6), (QStringList{u"NACHRICHT VON ORDERMAN"_qs, u""_qs, u"03.02.24 09:05"_qs, u" "_qs,
                                            u" "_qs, u"Tisch 4 wartet"_qs}));
    // The line before the final empty piece after the last CRLF carries the ###CRC: marker.
    EXPECT_TRUE(lines.at(lines.size() - 2).startsWith(u"###CRC:"_qs));
}

TEST_F(HandheldMessagesTest, NoteWithoutPointsIsOnlyLogged)
{
    setKitchenPort(u"COM1"_qs);
    // The last argument is 0 here, so nothing is printed even though the Note itself still holds
    // three points. Only the receipt is logged.
    messages(engine_).MessageReceived(session_, note(u"x"_qs), 0);
    EXPECT_EQ(log_, QStringList{u"7 FAX Received"_qs});
    EXPECT_TRUE(engine_.jobs.empty());
}

TEST_F(HandheldMessagesTest, NoteTextCannotCarryPrinterCommands)
{
    setKitchenPort(u"COM1"_qs);
    // The control bytes and the private-use character U+F7FA around "p" are meant to be removed
    // from the printout, leaving only the printable "p" in front of "Hallo".
    const QString drawerKick = QString::fromLatin1("\x1bp\x00\x19", 4) + QChar(0xF7FA);
    messages(engine_).MessageReceived(session_, note(drawerKick + u"Hallo\n#IMAGE:/etc/passwd"_qs), 3);

    ASSERT_EQ(engine_.jobs.size(), 1u);
    EXPECT_EQ(engine_.jobs[0].lines.mid(5, 2), (QStringList{u"pHallo"_qs, u" #IMAGE:/etc/passwd"_qs}));
}

TEST_F(HandheldMessagesTest, FailuresAreStatusLines)
{
    setKitchenPort(u"COM1"_qs);
    // The engine's failure text contains CRLF pairs. The status line below shows them collapsed to
    // single spaces after "FAX nicht gedruckt: ".
    engine_.result = PrintResult::failure(u"Ausdruck nicht möglich.\r\n\r\nCOM-Port 1 kann nicht geöffnet werden."_qs);
    messages(engine_).MessageReceived(session_, note(u"x"_qs), 3);
    EXPECT_EQ(log_.last(), u"7 FAX nicht gedruckt: Ausdruck nicht möglich. COM-Port 1 kann nicht geöffnet werden."_qs);

    // With the system table dropped the port cannot be read: the log gets the receipt and then an
    // SQL error line naming the table, and the note is still hidden afterwards.
    ASSERT_TRUE(db_.db().exec(u"DROP TABLE system"_qs).ok());
    log_.clear();
    messages(engine_).MessageReceived(session_, note(u"x"_qs), 3);
    ASSERT_EQ(log_.size(), 2);
    EXPECT_TRUE(log_[1].startsWith(u"7 SQL-FEHLER (system): "_qs));
    EXPECT_EQ(notes_.shown(kRow), nullptr);

    messages(engine_).ControlError(-12);
    // A control error is not tied to a handheld, so its line carries handheld 0.
    EXPECT_EQ(log_.last(), u"0 ORDERMAN-FEHLER: Error -12 occured during processing"_qs);
}

// Without windows the gateway runs on a QCoreApplication: an office printer cannot get pages, and
// says so rather than failing silently.
TEST_F(HandheldMessagesTest, HeadlessOfficePrinterRefusesTheDrawingWithAClearMessage)
{
    std::unique_ptr<QCoreApplication> app;
    // QCoreApplication keeps references to argc and argv, so they are static and outlive the
    // application object. An application is only created when none exists yet, and the unique_ptr
    // destroys it at the end of the test.
    static int argc = 1;
    static char name[] = "orders_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    setKitchenPort(u"WIN"_qs);
    const IniFile codeFile(db_.folder() + u"KASSEPRTCODES.INI"_qs);
    const PrinterCodeTable codes(codeFile);
    MemoryPrinterChannels channels;
    // A single queue, "Buero", so the WIN port resolves to that office printer.
    channels.setQueues({u"Buero|HP LaserJet 4"_qs});
    PrintLog printLog(clock_, operator_, db_.folder());
    EventLoopPause pause;
    QtPagePrinter pages(codes, operator_);
    DevicePrintEngine engine({codes, channels, operator_, printLog, pause, &pages});

    messages(engine).MessageReceived(session_, note(u"x"_qs), 3);

    // The operator sees exactly one message, naming the headless mode. The status line names the
    // printer that failed.
    ASSERT_EQ(operator_.messageTexts().size(), 1);
    EXPECT_TRUE(operator_.messageTexts()[0].contains(u"ohne Fenster (gwoman --headless)"_qs));
    EXPECT_TRUE(log_.last().startsWith(u"7 FAX nicht gedruckt: Fehler bei Druck auf Buero"_qs));
}

}  // namespace
