#pragma once
// Shared pieces of the gateway tests: the reference schema in a real SQLite file, the fake
// station, a timer the test fires by hand, and the status lines as the gateway wrote them.
#include "gateway/gateway.h"
#include "gateway/gateway_timer.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_work.h"
#include "orders/selection_lists.h"
#include "platform/clock.h"
#include "testsupport/fake_station.h"
#include "testsupport/scripted_operator.h"
#include "testsupport/temp_sqlite.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <vector>

// Delayed calls wait until the test fires them; the delays asked for are kept.
class ManualTimer final : public GatewayTimer {
public:
    void callAfter(int ms, std::function<void()> call) override
    {
        delays.push_back(ms);
        pending.push_back(std::move(call));
    }
    // Runs the calls pending now (not those they schedule in turn).
    void fire()
    {
        auto due = std::move(pending);
        pending.clear();
        for (auto& call : due)
            call();
    }
    std::vector<int> delays;
    std::vector<std::function<void()>> pending;
};

// The order work's part of a log-on and no more: omanlisttab built when the main window loads, the
// menu card and the lists inside each touch handheld's welcome screen.
class LogonListsWork final : public HandheldWork {
public:
    LogonListsWork(StationControl& station, Database& db, OperatorPort& op, QString programFolder, StatusLine status)
        : station_(station), db_(db), op_(op), programFolder_(std::move(programFolder)), status_(std::move(status))
    {
    }
    void PrepareLists() override { BuildSelectionLists(db_, op_); }
    void SendLogonContent(qint32 h) override { ::SendLogonContent(station_, db_, programFolder_, h, status_); }
    void LogonAgain(HandheldSession& session) override { learningGivenUp << session.learning.scancode; }
    void MessageReceived(HandheldSession& session, const Note& note, qint32) override
    {
        notes << QStringLiteral("%1/%2: %3").arg(session.handheld).arg(session.row).arg(note.text);
    }

    QStringList learningGivenUp;  // the learning scancode of each session a log-on started afresh
    QStringList notes;            // "handheld/row: text" of each note handed on

private:
    StationControl& station_;
    Database& db_;
    OperatorPort& op_;
    const QString programFolder_;
    const StatusLine status_;
};

inline QStringList ReferenceSchema()
{
    QFile file(QStringLiteral(GW_SOURCE_DIR) + QStringLiteral("/schema/sqlite.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "reference schema not found (GW_SOURCE_DIR): " << file.fileName().toStdString();
        return {};
    }
    QString script = QString::fromUtf8(file.readAll());
    script.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QStringList statements;
    for (const QString& statement : script.split(u';')) {
        if (!statement.trimmed().isEmpty())
            statements << statement.trimmed();
    }
    return statements;
}

class GatewayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TouchRoutes touchRoutes;
        gateway_.addTouchRoutes(touchRoutes);
        gateway_.setTouchRoutes(std::move(touchRoutes));
        ASSERT_TRUE(sqlite_.ok());
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO system (id, comoman) VALUES (1, 'L')")).ok());
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO kassi (kanr, name) VALUES (1, 'Anna'), (2, 'Bernd')")).ok());
        gateway_.LoadMainWindow();
        station_.clearCalls();
        lines_.clear();
    }

    Database& db() { return sqlite_.db(); }
    StationEvents& events() { return station_.events(); }
    // Status line as written: handheld as five digits, two blanks, text.
    static QString line(qint32 h, const QString& text)
    {
        return QStringLiteral("%1  ").arg(h, 5, 10, QLatin1Char('0')) + text;
    }
    QList<QStringList> screensOf(qint32 h) const { return station_.screensOf(h); }
    QStringList lastScreenOf(qint32 h) const
    {
        const auto screens = station_.screensOf(h);
        return screens.isEmpty() ? QStringList() : screens.last();
    }
    // A MAX without devices, logged on and its log-on output cleared.
    void logOnMax(qint32 h, MaxDevice device = {})
    {
        events().MaxLogon(h, device);
        station_.clearCalls();
        lines_.clear();
    }

    // Runs `watch` on every status line from now on, once it is in lines_.
    void watchLines(std::function<void(const QString& written)> watch) { watchers_.push_back(std::move(watch)); }

    // The status lines as the pane shows them, without the time: "01234  text".
    QStringList lines_;
    std::vector<std::function<void(const QString&)>> watchers_;
    const StatusLine status_ = [this](const QString& text, qint32 h) {
        const QString written = line(h, text);
        lines_ << written;
        for (const auto& watch : watchers_)
            watch(written);
    };

    TempSqlite sqlite_{ReferenceSchema()};
    FakeStation station_;
    FixedClock clock_{QDateTime(QDate(2024, 2, 3), QTime(12, 0))};
    ScriptedOperator operator_;
    HandheldRows rows_;
    ManualTimer timer_;
    LogonListsWork work_{station_, sqlite_.db(), operator_, sqlite_.folder(), status_};
    HandheldScreens screens_{station_, rows_, work_};
    Gateway gateway_{{station_, sqlite_.db(), status_, operator_, rows_, timer_, work_, screens_},
                     ReconnectBackoff{1000, 30000}};
};
