#pragma once
#include "simulator_process.h"

#include <QJsonObject>
#include <QStringList>

// One handheld of the simulator, used as a waiter uses it: every action waits until the gateway
// answered it with the named event (a screen, a numpad, a list) and gives the handheld's state
// after that answer. An action that was refused or not answered in time gives an empty object.
class SimulatedWaiter {
public:
    SimulatedWaiter(SimulatorProcess& station, qint32 oman) : station_(station), oman_(oman) {}

    QJsonObject logOn(const QString& model, const QJsonObject& devices);
    // `command` without "oman"; it is added.
    QJsonObject act(QJsonObject command, const QString& answer = QStringLiteral("screen"));
    // A list button opens its list on the handheld itself: the gateway hears nothing of it.
    bool openList(const QString& caption);
    QJsonObject screen();
    // The operations of the newest screen frame this handheld got (names only); older frames are dropped.
    QStringList lastScreenOps();

    // The 1-based index of the first entry of a station list whose text starts with `text`; 0 when none.
    qint32 listIndex(const QString& list, const QString& text);

private:
    SimulatorProcess& station_;
    qint32 oman_;
};

// The text rows of a dumped screen (trailing blanks removed by the simulator) and the button captions.
QStringList ScreenRows(const QJsonObject& screen);
QStringList ButtonCaptions(const QJsonObject& screen);
