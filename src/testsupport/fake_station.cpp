#include "testsupport/fake_station.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// Merges several lambdas into one visitor, so that std::visit can pick the lambda by type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

QString shown(qint32 v) { return QString::number(v); }

// Example: a"b with a line break becomes "a\"b\n" in quotes, so each recorded call stays on one
// line.
QString shown(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    escaped.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + escaped + u'"';
}

// Example: the bytes 0x1a 0x02 appear as "1A 02".
QString shown(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

}  // namespace

// Collects the calls from BeginScreen(h, ...) through SendScreen(h). Any BeginScreen ends
// collection for an earlier handheld. A screen without its SendScreen is not returned.
QList<QStringList> FakeStation::screensOf(qint32 h) const
{
    const QString begin = QStringLiteral("BeginScreen(%1, ").arg(h);
    const QString end = QStringLiteral("SendScreen(%1)").arg(h);
    QList<QStringList> screens;
    QStringList current;
    bool inside = false;
    for (const QString& call : calls_) {
        if (call.startsWith(QLatin1String("BeginScreen(")))
            inside = call.startsWith(begin);
        if (!inside)
            continue;
        current << call;
        if (call == end) {
            screens << current;
            current.clear();
            inside = false;
        }
    }
    return screens;
}

template <class... Args>
void RecordedEvents::record(const char* name, const Args&... args)
{
    // Each argument goes through the matching shown overload. Bools have no overload, so callers
    // cast them to qint32 and they are recorded as 0 or 1.
    const QStringList shownArgs{shown(args)...};
    calls_ << QString::fromLatin1(name) + u'(' + shownArgs.join(QStringLiteral(", ")) + u')';
}

void RecordedEvents::StationConnected() { record("StationConnected"); }
void RecordedEvents::MaxLogon(qint32 h, const MaxDevice& d)
{
    record("MaxLogon", h, d.firmware, qint32(d.ordercardReader), qint32(d.bluetooth),
           qint32(d.cardReader));
}
void RecordedEvents::DonLogon(qint32 h, qint32 notRead, bool hasOrdercard)
{
    record("DonLogon", h, notRead, qint32(hasOrdercard));
}
void RecordedEvents::LeoLogon(qint32 h, qint32 firmware, bool hasOrdercard)
{
    record("LeoLogon", h, firmware, qint32(hasOrdercard));
}
void RecordedEvents::KeyString(qint32 h, const QByteArray& scancodes, const QByteArray& keycodes)
{
    record("KeyString", h, scancodes, keycodes);
}
void RecordedEvents::TouchButtonPressed(qint32 h, qint32 code) { record("TouchButtonPressed", h, code); }
void RecordedEvents::NumpadClosed(qint32 h, const QString& input) { record("NumpadClosed", h, input); }
void RecordedEvents::ListClosed(qint32 h, const ListSelection& selection)
{
    QStringList entries;
    for (const auto& e : selection.entries)
        entries << QStringLiteral("%1x%2").arg(e.quantity).arg(e.listIndex);
    record("ListClosed", h, selection.listName, entries.join(u' '));
}
void RecordedEvents::DeviceData(const QByteArray& data, qint32 h, qint32 kind)
{
    record("DeviceData", data, h, kind);
}
void RecordedEvents::OrdercardRead(qint32 h, qint32 resultCode, const QString& cardNumber)
{
    record("OrdercardRead", h, resultCode, cardNumber);
}
void RecordedEvents::MessageReceived(qint32 h, const Note& note, qint32 pointCount)
{
    QStringList points;
    for (const QPoint& p : note.points)
        points << QStringLiteral("%1/%2").arg(p.x()).arg(p.y());
    record("MessageReceived", h, points.join(u' '), note.text, pointCount);
}
void RecordedEvents::ControlError(qint32 errorNumber) { record("ControlError", errorNumber); }
void RecordedEvents::LinkLost(const QString& reason) { record("LinkLost", reason); }

StationEvents& FakeStation::events()
{
    // Without a listener, the expectation fails and the event goes to unheard_, so the test keeps
    // running instead of dereferencing null.
    EXPECT_NE(listener(), nullptr) << "no listener registered with the fake station";
    return listener() ? *listener() : unheard_;
}

qint32 FakeStation::deliver(const wire::Request& request)
{
    // Each message type supplies kName and a fields() tuple, and every field is formatted through
    // shown.
    const auto record = [this](const auto& message) {
        using Message = std::decay_t<decltype(message)>;
        const QStringList args = std::apply([](const auto&... field) { return QStringList{shown(field)...}; },
                                            message.fields());
        calls_ << QString::fromLatin1(Message::kName) + u'(' + args.join(QStringLiteral(", ")) + u')';
    };
    // A ScreenOp is itself a variant, so it is visited once more; the recorded name is then that
    // of the screen operation inside it.
    std::visit(Overloaded{[&](const wire::ScreenOp& op) { std::visit(record, op); },
                          [&](const auto& call) { record(call); }},
               request);
    return std::holds_alternative<wire::ConnectLan>(request) ? connectLanResult_ : 0;
}
