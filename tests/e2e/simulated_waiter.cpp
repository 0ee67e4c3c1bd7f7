/*
 * Drives one handheld, oman_, through requests to the station and reads back its display. Each
 * request carries the handheld's number. logOn and act wait for an answer and return a screen
 * object, which is empty on any failure; listIndex and lastScreenOps read the station's dumps and
 * events.
 */
#include "simulated_waiter.h"

#include <QJsonArray>

namespace {

constexpr int kAnswerMs = 60000;  // a loaded machine and a server engine: generous, never a timing check

// With an empty field name, each element is taken as a string; otherwise the named member of each
// element object is taken. Values of another type become empty strings.
QStringList fieldOfEach(const QJsonArray& array, const QString& field)
{
    QStringList values;
    for (const QJsonValue v : array)
        values << (field.isEmpty() ? v.toString() : v.toObject().value(field).toString());
    return values;
}

}  // namespace

QJsonObject SimulatedWaiter::logOn(const QString& model, const QJsonObject& devices)
{
    if (!station_.request({{"cmd", "logon"}, {"oman", oman_}, {"model", model}, {"devices", devices}}).value("ok").toBool())
        return {};
    // The log-on brings several screens (welcome, lists, menu card); the last one names the waiter.
    const QJsonObject last = station_.awaitScreen(
        oman_, [](const QJsonObject& s) { return ScreenRows(s).join('\n').contains("Angemeldet: "); }, kAnswerMs);
    // The screen is checked again, so one returned without the waiter's line still counts as a
    // failed log-on.
    return ScreenRows(last).join('\n').contains("Angemeldet: ") ? last : QJsonObject();
}

QJsonObject SimulatedWaiter::act(QJsonObject command, const QString& answer)
{
    command.insert("oman", oman_);
    if (!station_.request(command).value("ok").toBool())
        return {};
    // "wait" counts the events since the command before it began, so an answer that came first is not missed.
    const QJsonObject waited =
        station_.request({{"cmd", "wait"}, {"until", answer}, {"oman", oman_}, {"ms", kAnswerMs}}, kAnswerMs + 30000);
    // The request's own timeout is 30 s longer than the wait, so a wait that runs its full time
    // still gets its reply. The result is a fresh dump of the screen.
    return waited.value("ok").toBool() ? screen() : QJsonObject();
}

bool SimulatedWaiter::openList(const QString& caption)
{
    return station_.request({{"cmd", "touch"}, {"oman", oman_}, {"button", caption}}).value("ok").toBool();
}

QJsonObject SimulatedWaiter::screen()
{
    return station_.request({{"cmd", "dump"}, {"oman", oman_}}).value("screen").toObject();
}

QStringList SimulatedWaiter::lastScreenOps()
{
    const auto screenOfThisHandheld = [this](const QJsonObject& line) {
        return line.value("event").toString() == u"screen" && line.value("oman").toInt() == oman_;
    };
    QJsonObject newest;
    // A zero timeout only drains this handheld's screen events already queued. The last one wins,
    // and none leaves the list empty.
    for (QJsonObject frame; !(frame = station_.await(screenOfThisHandheld, 0)).isEmpty();)
        newest = frame;
    return fieldOfEach(newest.value("ops").toArray(), QStringLiteral("op"));
}

qint32 SimulatedWaiter::listIndex(const QString& list, const QString& text)
{
    for (const QJsonValue l : station_.request({{"cmd", "dump"}}).value("lists").toArray()) {
        if (l.toObject().value("name").toString() != list)
            continue;
        const QStringList texts = fieldOfEach(l.toObject().value("entries").toArray(), QStringLiteral("text"));
        // Positions are 1-based: the first entry starting with text wins, so the third gives 3. 0
        // means nothing matched.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (texts[i].startsWith(text))
                return qint32(i + 1);
        }
    }
    return 0;
}

QStringList ScreenRows(const QJsonObject& screen) { return fieldOfEach(screen.value("rows").toArray(), {}); }

QStringList ButtonCaptions(const QJsonObject& screen)
{
    return fieldOfEach(screen.value("buttons").toArray(), QStringLiteral("caption"));
}
