/*
 * Turns JSON-line commands into calls on the BaseStation and writes a JSON line for each reply and
 * for each station event. addLine queues input, and runQueued parses and runs it in order through
 * run and execute. A Failure thrown anywhere in a command becomes an "ok": false reply. A `wait`
 * sets waiting_, which stops the queue until its timer fires or print records a matching event.
 * Every printed event gets a rising sequence number in seen_, and waits compare against it to tell
 * new events from old ones.
 */
#include "script_runner.h"

#include "station_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

// Cap on the events kept in seen_. A `wait` can only match one of the newest 4096.
constexpr std::size_t kSeenKept = 4096;

// Thrown by helpers and by execute. run catches it and puts its text in the reply's "error".
struct Failure {
    QString text;
};

// Gives the fallback when the key is missing or not a JSON number, so a string such as "5" also
// falls back.
qint32 number(const QJsonObject& command, const char* key, qint32 fallback)
{
    const QJsonValue v = command.value(QLatin1String(key));
    return v.isDouble() ? v.toInt() : fallback;
}

// Like number, but a missing or non-numeric value fails the whole command instead of falling back.
qint32 requiredNumber(const QJsonObject& command, const char* key)
{
    const QJsonValue v = command.value(QLatin1String(key));
    if (!v.isDouble())
        throw Failure{QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key))};
    return v.toInt();
}

QByteArray bytesOf(const QJsonValue& v)
{
    return v.toString().toUtf8();
}

// Spaces are removed first, so "0a 1B" decodes to the two bytes 0x0A and 0x1B.
QByteArray hexOf(const QJsonObject& command, const char* key)
{
    const QByteArray hex = command.value(QLatin1String(key)).toString().remove(u' ').toLatin1();
    const QByteArray bytes = QByteArray::fromHex(hex);
    // Re-encodes the bytes and compares the digits, ignoring case. Any character that did not
    // decode as written makes the command fail.
    if (bytes.toHex().toUpper() != hex.toUpper())
        throw Failure{QStringLiteral("\"%1\" must be hex digits").arg(QLatin1String(key))};
    return bytes;
}

// Turns a station result into the reply fields, or into a Failure that carries the station's error
// text.
QJsonObject outcome(const Outcome& o)
{
    if (!o.ok())
        throw Failure{o.error};
    return QJsonObject{{"sent", o.sent}};
}

// Accepts one of three forms, checked in this order: "index" with an optional "quantity" (default
// 1); "indexes", each with quantity 1; or "entries" objects. With none of them the list is empty.
QList<ListSelectionEntry> listEntries(const QJsonObject& command)
{
    QList<ListSelectionEntry> entries;
    if (command.contains("index")) {
        entries.append({requiredNumber(command, "index"), number(command, "quantity", 1)});
    } else if (command.contains("indexes")) {
        for (const QJsonValue v : command.value("indexes").toArray())
            entries.append({v.toInt(), 1});
    } else if (command.contains("entries")) {
        for (const QJsonValue v : command.value("entries").toArray())
            entries.append({v.toObject().value("index").toInt(), v.toObject().value("quantity").toInt(1)});
    }
    return entries;
}

// Each point is a two-element [x, y] array.
Note noteOf(const QJsonObject& command)
{
    Note note;
    for (const QJsonValue p : command.value("points").toArray())
        note.points.append(QPoint(p.toArray().at(0).toInt(), p.toArray().at(1).toInt()));
    note.text = command.value("text").toString();
    return note;
}

}  // namespace

// Station signals are turned into printed events here, so they are counted in seen_ and can end a
// pending wait.
ScriptRunner::ScriptRunner(BaseStation& station, Output output, QObject* parent)
    : QObject(parent), station_(station), output_(std::move(output))
{
    waitTimer_.setSingleShot(true);
    // When the timer runs out, the wait's answer still depends on the events, so a wait with no
    // "until" ends with ok true.
    connect(&waitTimer_, &QTimer::timeout, this, [this] { finishWait(waitSatisfied()); });
    connect(&station_, &BaseStation::gatewayChanged, this, [this](bool connected, const QString& detail) {
        print(QStringLiteral("gateway"), {{"connected", connected}, {"detail", detail}});
    });
    connect(&station_, &BaseStation::screenReceived, this, &ScriptRunner::onScreen);
    connect(&station_, &BaseStation::screenIgnored, this, [this](qint32 h, const QString& why) {
        print(QStringLiteral("ignored"), {{"reason", why}}, h);
    });
    connect(&station_, &BaseStation::eventSent, this, [this](const wire::Message& event) {
        const QJsonObject fields = EventToJson(event);
        print(QStringLiteral("sent"), fields, fields.value("oman").toInt());
    });
    connect(&station_, &BaseStation::linkNotice, this,
            [this](const QString& text) { print(QStringLiteral("link"), {{"notice", text}}); });
}

void ScriptRunner::addLine(const QByteArray& line)
{
    if (line.trimmed().isEmpty())
        return;
    queue_.push_back(line);
    runQueued();
}

void ScriptRunner::endOfInput()
{
    inputEnded_ = true;
    runQueued();
}

// Stops as soon as a command starts a wait. finishWait then calls this again to carry on with the
// lines behind it.
void ScriptRunner::runQueued()
{
    while (!waiting_ && !quitting_ && !queue_.empty()) {
        const QByteArray line = std::move(queue_.front());
        queue_.pop_front();
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (!document.isObject()) {
            // A line that is not a JSON object gets a reply with an empty command name. The loop
            // then goes on to the next line.
            reply({{"reply", QString()}, {"ok", false},
                   {"error", QStringLiteral("not a JSON object: ") + error.errorString()}});
            continue;
        }
        run(document.object());
    }
    // The quit for end of input comes only after every queued line has run and no wait is pending.
    if (!waiting_ && !quitting_ && queue_.empty() && inputEnded_) {
        quitting_ = true;
        emit quitRequested();
    }
}

// Writes exactly one reply per command, except for `wait`, whose reply is held back until
// finishWait.
void ScriptRunner::run(const QJsonObject& command)
{
    const QString name = command.value("cmd").toString();
    QJsonObject answer{{"reply", name}};
    // The caller's "id" is echoed back so replies can be matched to requests.
    if (command.contains("id"))
        answer.insert("id", command.value("id"));
    try {
        if (name == QLatin1String("wait")) {
            startWait(command, answer);
            return;
        }
        // Events printed from here on get seq values above this mark. The next `wait` counts them
        // even if they arrived before it started.
        commandMark_ = seq_;
        const QJsonObject result = execute(name, command);
        for (auto it = result.begin(); it != result.end(); ++it)
            answer.insert(it.key(), it.value());
        answer.insert("ok", true);
    } catch (const Failure& failure) {
        answer.insert("ok", false);
        answer.insert("error", failure.text);
    }
    reply(answer);
    if (name == QLatin1String("quit")) {
        quitting_ = true;
        emit quitRequested();
    }
}

QJsonObject ScriptRunner::execute(const QString& name, const QJsonObject& command)
{
    // A lambda so the "oman" field is only required by the commands that call it.
    const auto h = [&] { return requiredNumber(command, "oman"); };
    if (name == QLatin1String("logon")) {
        // An absent "model" means MAX.
        const auto model = ModelFromName(command.value("model").toString(QStringLiteral("MAX")));
        if (!model)
            throw Failure{QStringLiteral("model is MAX, DON or LEO")};
        const QJsonObject d = command.value("devices").toObject();
        const HandheldDevices devices{d.value("firmware").toInt(), d.value("ordercard").toBool(),
                                      d.value("bluetooth").toBool(), d.value("card_reader").toBool()};
        return outcome(station_.logOn(h(), *model, devices));
    }
    if (name == QLatin1String("logoff"))
        return outcome(station_.logOff(h()));
    if (name == QLatin1String("touch")) {
        const QJsonValue button = command.value("button");
        // A numeric button is used as the key code directly. A string is looked up as a caption on
        // that handheld's current display.
        qint32 code = button.toInt();
        if (button.isString()) {
            const Handheld* handheld = station_.handheld(h());
            const TouchButton* found = handheld ? handheld->display.buttonWithCaption(button.toString()) : nullptr;
            if (!found)
                throw Failure{QStringLiteral("no button \"%1\" on handheld %2").arg(button.toString()).arg(h())};
            code = found->code;
        } else if (!button.isDouble()) {
            throw Failure{QStringLiteral("\"button\" is a key code or a caption")};
        }
        return outcome(station_.touch(h(), code));
    }
    if (name == QLatin1String("numpad"))
        return outcome(station_.closeNumpad(h(), command.value("text").toString()));
    if (name == QLatin1String("list"))
        return outcome(station_.chooseFromList(h(), listEntries(command)));
    if (name == QLatin1String("key")) {
        if (command.contains("scancodes"))
            return outcome(station_.pressKeys(h(), {hexOf(command, "scancodes"), hexOf(command, "keycodes")}));
        const qint32 scancode = requiredNumber(command, "scancode");
        if (scancode < 0 || scancode > 255)
            throw Failure{QStringLiteral("a scancode is 0..255")};
        return outcome(station_.pressKeys(h(), MenuCardPress(quint8(scancode), station_.store().keyCodes)));
    }
    if (name == QLatin1String("keypad")) {
        const QJsonValue t = command.value("terminator");
        // The terminator is either a raw byte value or a name that KeypadTerminator must
        // recognise.
        const std::optional<quint8> terminator =
            t.isDouble() ? std::optional<quint8>(quint8(t.toInt())) : KeypadTerminator(t.toString());
        if (!terminator)
            throw Failure{QStringLiteral("unknown terminating key \"%1\"").arg(t.toString())};
        return outcome(station_.pressKeys(h(), KeypadEntry(bytesOf(command.value("text")), *terminator)));
    }
    if (name == QLatin1String("card")) {
        const CardTracks tracks{bytesOf(command.value("track1")), bytesOf(command.value("track2")),
                                bytesOf(command.value("track3"))};
        // Without "start", a random byte from 0 to 255 is used. Sentinels default to on.
        const quint8 start = quint8(number(command, "start", int(QRandomGenerator::global()->bounded(256))));
        const std::optional<quint8> status =
            command.contains("status") ? std::optional<quint8>(quint8(number(command, "status", 0))) : std::nullopt;
        const QByteArray data = CardSwipe(tracks, start, command.value("sentinels").toBool(true), status);
        return outcome(station_.sendDeviceData(h(), data, kCardReaderData));
    }
    if (name == QLatin1String("ordercard"))
        return outcome(station_.readOrdercard(h(), number(command, "result", 128), command.value("card").toString()));
    if (name == QLatin1String("printer_result")) {
        const QByteArray data = BeltPrinterResult(quint8(number(command, "status", 0)), quint16(number(command, "error", 0)));
        return outcome(station_.sendDeviceData(h(), data, kBeltPrinterData));
    }
    if (name == QLatin1String("note"))
        return outcome(station_.sendNote(h(), noteOf(command)));
    if (name == QLatin1String("error"))
        return outcome(station_.reportControlError(requiredNumber(command, "code")));
    if (name == QLatin1String("dismiss")) {
        station_.dismissMessage(h());
        return {};
    }
    if (name == QLatin1String("dump")) {
        // With "oman", only that handheld's screen is returned. Without it, the whole station is
        // returned: gateway, every handheld, lists, menu card and key codes.
        if (command.contains("oman")) {
            const Handheld* handheld = station_.handheld(h());
            if (!handheld)
                throw Failure{QStringLiteral("handheld %1 is not logged on").arg(h())};
            return {{"screen", HandheldToJson(*handheld)}};
        }
        QJsonArray handhelds;
        for (const auto& [number, handheld] : station_.handhelds())
            handhelds.append(HandheldToJson(handheld));
        return {{"gateway", station_.gatewayDescription()},
                {"handhelds", handhelds},
                {"lists", ListsToJson(station_.store().lists)},
                {"menu_card", HexText(station_.store().menuCard)},
                {"key_codes", HexText(station_.store().keyCodes)}};
    }
    // Works only after setScreenshot. An empty error text from the callback means the file was
    // written.
    if (name == QLatin1String("screenshot")) {
        if (!screenshot_)
            throw Failure{QStringLiteral("no window to take (start with --gui)")};
        if (const QString error = screenshot_(command.value("file").toString()); !error.isEmpty())
            throw Failure{error};
        return {};
    }
    // Only needs a successful reply here. run emits quitRequested after replying.
    if (name == QLatin1String("quit"))
        return {};
    throw Failure{QStringLiteral("unknown command \"%1\"").arg(name)};
}

// The wait takes commandMark_ as its mark, so events produced by the command just before it
// already count.
void ScriptRunner::startWait(const QJsonObject& command, QJsonObject reply)
{
    waiting_ = true;
    waitCommand_ = command;
    waitReply_ = reply;
    waitMark_ = commandMark_;
    // If a matching event has already been seen, the wait replies at once without starting the
    // timer.
    if (waitSatisfied() && command.contains("until")) {
        finishWait(true);
        return;
    }
    // "ms" defaults to 5000 with "until" and to 0 without it. A negative value is clamped to 0.
    waitTimer_.start(std::max(0, number(command, "ms", command.contains("until") ? 5000 : 0)));
}

// Example: after a logon with mark 5, the events 6 "sent" (oman 2) and 7 "screen" (oman 2) satisfy
// {"until":"screen","oman":2}. Event 7 is newer than the mark and matches both name and handheld.
bool ScriptRunner::waitSatisfied() const
{
    const QString until = waitCommand_.value("until").toString();
    if (until.isEmpty())
        return true;
    // Without "oman", an event from any handheld, or from none, matches.
    const bool anyHandheld = !waitCommand_.contains("oman");
    const qint32 h = waitCommand_.value("oman").toInt();
    return std::any_of(seen_.cbegin(), seen_.cend(), [&](const Seen& s) {
        return s.seq > waitMark_ && s.event == until && (anyHandheld || s.oman == h);
    });
}

// Called from the timer with the current match state, or from print and startWait with true.
void ScriptRunner::finishWait(bool satisfied)
{
    waitTimer_.stop();
    waiting_ = false;
    // The reply was built when the wait began, so its "id" and "reply" fields are already in it.
    waitReply_.insert("ok", satisfied);
    if (!satisfied)
        waitReply_.insert("error", QStringLiteral("timed out"));
    reply(waitReply_);
    // Events seen during the wait count for the next wait as well.
    QTimer::singleShot(0, this, &ScriptRunner::runQueued);
}

// Every output event passes through here, which makes seq_ rise once per printed line.
void ScriptRunner::print(const QString& event, QJsonObject fields, qint32 oman)
{
    ++seq_;
    seen_.push_back({seq_, event, oman});
    // The oldest entry is dropped once the cap is passed, keeping seen_ at kSeenKept entries at
    // most.
    if (seen_.size() > kSeenKept)
        seen_.pop_front();
    QJsonObject line{{"event", event}};
    // An oman of 0 means the event has no handheld, and the field is left out.
    if (oman)
        line.insert("oman", oman);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        line.insert(it.key(), it.value());
    output_(line);
    // Checked after the line is written, so the event comes out before the wait's reply.
    if (waiting_ && waitCommand_.contains("until") && waitSatisfied())
        finishWait(true);
}

void ScriptRunner::reply(QJsonObject reply)
{
    output_(reply);
}

// One screen can print several events. They come in this order: the screen's ops, store updates,
// per-op notices, card reader, beep, paper and unknown raw data. Any of them can end a wait.
void ScriptRunner::onScreen(qint32 h, const wire::Screen& screen, const ScreenEffects& effects)
{
    QJsonArray ops;
    for (const wire::ScreenOp& op : screen.ops)
        ops.append(ScreenOpToJson(op));
    print(QStringLiteral("screen"), {{"ops", ops}}, h);

    // Can be null, and the card reader and beep events are then skipped.
    const Handheld* handheld = station_.handheld(h);
    if (effects.listsDefined)
        print(QStringLiteral("lists"), {{"lists", ListsToJson(station_.store().lists)}}, h);
    if (effects.menuCardReceived)
        print(QStringLiteral("menu_card"), {{"size", int(station_.store().menuCard.size())},
                                            {"bytes", HexText(station_.store().menuCard)}}, h);
    if (effects.keyCodesReceived)
        print(QStringLiteral("key_codes"), {{"bytes", HexText(station_.store().keyCodes)}}, h);
    // Only these four op kinds get their own event. The others appear only in the "ops" of the
    // screen event.
    for (const wire::ScreenOp& op : screen.ops) {
        if (const auto* m = std::get_if<wire::ShowMessage>(&op))
            print(QStringLiteral("message"), {{"kind", m->kind}, {"title", m->title}, {"text", m->text}}, h);
        else if (const auto* n = std::get_if<wire::OpenNumpad>(&op))
            print(QStringLiteral("numpad"), {{"mode", n->mode}, {"prompt", n->prompt}}, h);
        else if (const auto* l = std::get_if<wire::OpenList>(&op))
            print(QStringLiteral("list"), {{"list", l->list}}, h);
        else if (std::holds_alternative<wire::ExpectCard>(op))
            print(QStringLiteral("ordercard_expected"), {}, h);
    }
    if (handheld && effects.readerSwitched)
        print(QStringLiteral("card_reader"), {{"on", handheld->cardReaderOn}}, h);
    if (effects.beep && handheld)
        print(QStringLiteral("beep"), {{"indicator", QJsonArray{handheld->display.indicator()[0],
                                                               handheld->display.indicator()[1],
                                                               handheld->display.indicator()[2]}}}, h);
    if (!effects.paperLines.isEmpty())
        print(QStringLiteral("paper"), {{"lines", QJsonArray::fromStringList(effects.paperLines)}}, h);
    for (const QByteArray& raw : effects.unknownRaw)
        print(QStringLiteral("raw"), {{"bytes", HexText(raw)}}, h);
}
