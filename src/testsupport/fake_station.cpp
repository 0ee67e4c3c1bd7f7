#include "testsupport/fake_station.h"

#include "common/printer_char_map.h"

#include <gtest/gtest.h>

namespace {

QString shown(qint32 v) { return QString::number(v); }

QString shown(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    escaped.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + escaped + u'"';
}

QString shown(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

}  // namespace

template <class... Args>
void FakeStation::record(const char* name, const Args&... args)
{
    const QStringList shownArgs{shown(args)...};
    calls_ << QString::fromLatin1(name) + u'(' + shownArgs.join(QStringLiteral(", ")) + u')';
}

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
    EXPECT_NE(listener_, nullptr) << "no listener registered with the fake station";
    return listener_ ? *listener_ : unheard_;
}

void FakeStation::OpenComPort(qint32 port, qint32 baud) { record("OpenComPort", port, baud); }
qint32 FakeStation::ConnectLan()
{
    record("ConnectLan");
    return connectLanResult_;
}
void FakeStation::CloseStation() { record("CloseStation"); }
void FakeStation::BeginScreen(qint32 h, qint32 mode) { record("BeginScreen", h, mode); }
void FakeStation::SendScreen(qint32 h) { record("SendScreen", h); }
void FakeStation::SetWindow(qint32 x, qint32 y, qint32 width, qint32 height)
{
    record("SetWindow", x, y, width, height);
}
void FakeStation::ClearWindow() { record("ClearWindow"); }
void FakeStation::SetFont(qint32 font, qint32 style, qint32 reserved)
{
    record("SetFont", font, style, reserved);
}
void FakeStation::SetPos(qint32 column, qint32 row) { record("SetPos", column, row); }
void FakeStation::AddText(const QString& text) { record("AddText", text); }
void FakeStation::SetTitle(const QString& text) { record("SetTitle", text); }
void FakeStation::AddTouchButton(qint32 p, qint32 code, qint32 kind, qint32 reserved,
                                 const QString& list, const QString& caption)
{
    record("AddTouchButton", p, code, kind, reserved, list, caption);
}
void FakeStation::EndButtons() { record("EndButtons"); }
void FakeStation::EndTextBlock() { record("EndTextBlock"); }
void FakeStation::EndTitleBlock() { record("EndTitleBlock"); }
void FakeStation::SetIndicator(qint32 a, qint32 b, qint32 c) { record("SetIndicator", a, b, c); }
void FakeStation::OpenList(const QString& list, qint32 a, qint32 b, const QString& emptyText)
{
    record("OpenList", list, a, b, emptyText);
}
void FakeStation::OpenNumpad(qint32 mode, const QString& prompt) { record("OpenNumpad", mode, prompt); }
void FakeStation::ShowMessage(qint32 kind, const QString& title, const QString& text)
{
    record("ShowMessage", kind, title, text);
}
void FakeStation::ExpectCard(qint32 mode) { record("ExpectCard", mode); }
void FakeStation::SendRaw(const QByteArray& bytes) { record("SendRaw", bytes); }
void FakeStation::SetOption(qint32 option) { record("SetOption", option); }
void FakeStation::BeginListDefinitions() { record("BeginListDefinitions"); }
void FakeStation::BeginList(const QString& name) { record("BeginList", name); }
void FakeStation::SetListProperties(qint32 a, qint32 b, qint32 c, qint32 d)
{
    record("SetListProperties", a, b, c, d);
}
void FakeStation::EndList() { record("EndList"); }
void FakeStation::SendMenuCard(const QByteArray& block) { record("SendMenuCard", block); }
void FakeStation::SendKeyCodes(const QByteArray& table) { record("SendKeyCodes", table); }
QByteArray FakeStation::ConvertPrinterText(const QString& text)
{
    record("ConvertPrinterText", text);
    return PrinterCharMap(text);
}
void FakeStation::Operation70(qint32 a, qint32 b, qint32 c) { record("Operation70", a, b, c); }
void FakeStation::Operation195() { record("Operation195"); }
