// Card payment end to end when something goes wrong around it: the gateway told to end while the
// middleware works, and answers that are garbage, never complete or too late. The embedded file
// only: nothing here books differently by engine. The installation waits 10 s for an answer
// (ELPAY_TIMEOUT), so its time-outs take seconds, not 90.
#include "card_payment_fixture.h"
#include "notify_socket.h"

#include <QDeadlineTimer>
#include <QThread>

#include <map>

namespace {

const QString kUnclear = QStringLiteral("ZAHLUNG UNKLAR – am Terminal prüfen");

class CardPaymentFaults : public CardPaymentRoad {
protected:
    explicit CardPaymentFaults(quint16 port = 27620) : CardPaymentRoad(port) {}

    void beforeGatewayStarts(const DemoInstallation& files) override
    {
        CardPaymentRoad::beforeGatewayStarts(files);
        files.setIni("PFADE", "ELPAY_TIMEOUT", "10");
    }

    // Table 12's order lines as the till sees them: what a booking would change or delete.
    QStringList orderLinesOfTable12() const
    {
        Database db;
        if (!db.open(install->database()).ok())
            return {QStringLiteral("database not opened")};
        Rows rows = db.query(QStringLiteral("SELECT * FROM bestellung WHERE tisch = 12 ORDER BY id"));
        QStringList lines;
        while (rows.next())
            lines << QStringLiteral("%1 %2 x%3 %4 mark %5")
                         .arg(rows.integer(QStringLiteral("id")))
                         .arg(rows.text(QStringLiteral("artnr")))
                         .arg(rows.integer(QStringLiteral("menge")))
                         .arg(rows.integer(QStringLiteral("opreis")))
                         .arg(int(rows.flag(QStringLiteral("mark"))));
        return rows.ok() ? lines : QStringList{rows.status().text()};
    }

    void expectNothingBooked(const QStringList& linesBefore, const char* label)
    {
        EXPECT_EQ(count("SELECT COUNT(*) AS n FROM kass"), 0) << label;
        EXPECT_EQ(count("SELECT COUNT(*) AS n FROM cconl"), 0) << label;
        EXPECT_EQ(orderLinesOfTable12(), linesBefore) << label;
        EXPECT_FALSE(log().contains("Kartenzahlung Beleg")) << label;
        EXPECT_FALSE(rowsOf(maxWaiter->screen()).contains("Tisch abgerechnet")) << label;
    }

    void expectNoCardDataInClear()
    {
        for (const QString& secret : {kCardNumber, kTrackRest})
            EXPECT_EQ(filesHolding(secret), QStringList()) << qPrintable(secret);
    }

    // The middleware's responses in the archive (`…r.txt`, `…r-2.txt`).
    int archivedResponses() const
    {
        int n = 0;
        QDirIterator it(install->files().programDir() + QStringLiteral("/ARCHIV/ELPAY"), {QStringLiteral("*r*.txt")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++n;
        }
        return n;
    }

    // Alarms in the SQL error files.
    int errorFileAlarms() const
    {
        int n = 0;
        QDirIterator it(install->files().path(QString()), {QStringLiteral("SQLERR*")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                n += int(f.readAll().count("ALARM Kartenzahlung"));
        }
        return n;
    }
};

// The gateway told to end while the middleware works: it waits for the outcome, tells the handheld
// and the service manager, books the outcome whole, and then ends cleanly.
class CardPaymentStop : public CardPaymentFaults {
protected:
    // Ports of its own for each case, so the cases may run at once.
    explicit CardPaymentStop(quint16 port = 27623) : CardPaymentFaults(port) {}

    // Run as a service: the manager's socket is the test's.
    void beforeGatewayStarts(const DemoInstallation& files) override
    {
        CardPaymentFaults::beforeGatewayStarts(files);
        manager = std::make_unique<NotifySocket>(files.path(QStringLiteral("notify")));
        ASSERT_TRUE(manager->bound());
        gatewayEnvironment.insert(QStringLiteral("NOTIFY_SOCKET"), manager->path());
    }

    // Table 12 paid by card with `answer`, and SIGTERM while the middleware has it.
    void stopDuringPayment(const QString& answer)
    {
        ASSERT_NO_FATAL_FAILURE(startPayment(answer));
        gateway->terminate();
        ASSERT_TRUE(gateway->waitForLog("Programmende: Kartenzahlung läuft")) << qPrintable(log());
        const QString told = manager->waitFor("EXTEND_TIMEOUT_USEC=");
        EXPECT_TRUE(told.contains("STOPPING=1")) << qPrintable(told);
        EXPECT_TRUE(told.contains("EXTEND_TIMEOUT_USEC=")) << qPrintable(told);
        EXPECT_TRUE(told.contains("STATUS=Programmende: Kartenzahlung läuft")) << qPrintable(told);
        EXPECT_TRUE(gateway->running()) << qPrintable(log());
        EXPECT_EQ(count("SELECT COUNT(*) AS n FROM kass"), 0);
    }

    // After the outcome: the gateway ended with 0, and only after the payment was over.
    void expectEndedAfterThePayment()
    {
        EXPECT_TRUE(gateway->endedCleanly(30000)) << qPrintable(log());
        const QString ended = log();
        EXPECT_LT(ended.indexOf("Programmende: Kartenzahlung läuft"), ended.indexOf("Kartenzahlung beendet."))
            << qPrintable(ended);
        EXPECT_LT(ended.indexOf("Kartenzahlung beendet."), ended.indexOf("Programm wird beendet.")) << qPrintable(ended);
        expectNoCardDataInClear();
    }

    std::unique_ptr<NotifySocket> manager;
};

TEST_P(CardPaymentStop, AnApprovalAfterTheStopIsBookedWholeBeforeTheGatewayEnds)
{
    ASSERT_NO_FATAL_FAILURE(stopDuringPayment(QStringLiteral("hold")));
    ASSERT_TRUE(payments->request({{"cmd", "release"}}).value("ok").toBool());
    const QJsonObject menu = awaitMainMenu(QStringLiteral("Tisch abgerechnet"));
    EXPECT_TRUE(ScreenRows(menu).contains("Tisch abgerechnet")) << qPrintable(rowsOf(menu)) << qPrintable(log());
    expectEndedAfterThePayment();
    EXPECT_LT(log().indexOf("Kartenzahlung Beleg"), log().indexOf("Kartenzahlung beendet.")) << qPrintable(log());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM kass WHERE betrag = 870 AND zahlart = 'VISA' AND tisch = 12"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM cconl WHERE cardno = '411111******1111' AND betrag = 870"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bestellung WHERE tisch = 12"), 0);
    EXPECT_TRUE(archives().contains(QStringLiteral("BON.TXT"))) << qPrintable(archives().join(' '));
}

class CardPaymentStopUnanswered : public CardPaymentStop {
protected:
    CardPaymentStopUnanswered() : CardPaymentStop(27626) {}
};

// No answer: the stop waits no longer than the payment's own time-out, which ends it unclear.
TEST_P(CardPaymentStopUnanswered, AnUnansweredPaymentHoldsTheStopOnlyUntilItsTimeOut)
{
    ASSERT_NO_FATAL_FAILURE(stopDuringPayment(QStringLiteral("none")));
    const QStringList linesBefore = orderLinesOfTable12();
    EXPECT_EQ(awaitMessage("UNKLAR"), kUnclear) << qPrintable(log());
    expectEndedAfterThePayment();
    expectNothingBooked(linesBefore, "unanswered");
}

// Answers that must never book, one after another on the same gateway as a waiter would try
// again: each leaves the handheld "unclear", books nothing, and raises the alarm (status log,
// error file, syslog) with the response archived.
TEST_P(CardPaymentFaults, GarbageIncompleteAndLateAnswersBookNothingAndRaiseTheAlarm)
{
    const QString incomplete = QStringLiteral("ALARM Kartenzahlung: unvollständige Antwort bei Zeitüberschreitung");
    const QString late = QStringLiteral("ALARM Kartenzahlung: Antwort nach Zeitüberschreitung");
    struct Case {
        const char* label;
        QJsonObject answer;
        QStringList alarms;
    } cases[] = {
        {"garbage", {{"cmd", "answer"}, {"kind", "garbage"}}, {incomplete}},
        {"without Fehlercode", {{"cmd", "answer"}, {"kind", "nocode"}}, {incomplete}},
        // Half of it lies there at the time-out; the whole of it comes after.
        {"half written", {{"cmd", "answer"}, {"kind", "half"}, {"delay_ms", 13000}}, {incomplete, late}},
        {"late", {{"cmd", "answer"}, {"kind", "late"}, {"delay_ms", 13000}}, {late}},
    };
    ASSERT_NO_FATAL_FAILURE(orderTable12());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const qint64 syslogBefore = count("SELECT COUNT(*) AS n FROM syslog WHERE txt LIKE '%ALARM Kartenzahlung%'");
        const int archivedBefore = archivedResponses();
        const int errorFileBefore = errorFileAlarms();
        std::map<QString, int> alarmsBefore;
        for (const QString& alarm : c.alarms)
            alarmsBefore.try_emplace(alarm, gateway->countInLog(alarm));
        ASSERT_NO_FATAL_FAILURE(payByCard(c.answer));
        const QStringList linesBefore = orderLinesOfTable12();  // marked for the checkout
        EXPECT_EQ(awaitMessage("UNKLAR"), kUnclear) << qPrintable(log());
        for (const auto& [alarm, before] : alarmsBefore)
            ASSERT_TRUE(gateway->waitForLog(alarm, before + 1, 30000)) << qPrintable(log());

        expectNothingBooked(linesBefore, c.label);
        // The status line comes first; the syslog row, the archive copy and the error file follow
        // it in the same turn of the gateway, which this process may read in between.
        const auto settled = [&](const auto& read, qint64 expected) {
            const QDeadlineTimer deadline(10000);
            qint64 seen = read();
            while (seen != expected && !deadline.hasExpired()) {
                QThread::msleep(50);
                seen = read();
            }
            return seen;
        };
        const qint64 alarms = c.alarms.size();
        const auto syslogAlarms = [&] {
            return count("SELECT COUNT(*) AS n FROM syslog WHERE txt LIKE '%ALARM Kartenzahlung%'");
        };
        const auto archived = [&] { return qint64(archivedResponses()); };
        const auto errorFile = [&] { return qint64(errorFileAlarms()); };
        EXPECT_EQ(settled(syslogAlarms, syslogBefore + alarms), syslogBefore + alarms);
        EXPECT_EQ(settled(archived, archivedBefore + alarms), archivedBefore + alarms);
        EXPECT_EQ(settled(errorFile, errorFileBefore + alarms), errorFileBefore + alarms);
    }
    expectNoCardDataInClear();
}

INSTANTIATE_TEST_SUITE_P(EmbeddedFile, CardPaymentFaults, testing::Values(kSqliteCase),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(EmbeddedFile, CardPaymentStop, testing::Values(kSqliteCase),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(EmbeddedFile, CardPaymentStopUnanswered, testing::Values(kSqliteCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
