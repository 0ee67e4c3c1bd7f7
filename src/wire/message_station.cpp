/*
 * Each StationControl operation is turned into the wire message of the same name and passed to
 * deliver. Typed enums are cast to the qint32 the wire carries, and an Indicator is spread into
 * its three fields. Messages that are not direct alternatives of wire::Request reach it by
 * converting into the ScreenOp alternative. Only ConnectLan returns what deliver answers; every
 * other call drops it.
 */
#include "wire/message_station.h"

void MessageStation::OpenComPort(qint32 port, qint32 baud) { deliver(wire::OpenComPort{port, baud}); }
// The only operation whose answer from deliver is passed back to the caller.
qint32 MessageStation::ConnectLan() { return deliver(wire::ConnectLan{}); }
void MessageStation::CloseStation() { deliver(wire::CloseStation{}); }
// The mode enum goes out as its integer value; the test pins ScreenMode::Standard to 16.
void MessageStation::BeginScreen(qint32 h, ScreenMode mode) { deliver(wire::BeginScreen{h, qint32(mode)}); }
void MessageStation::SendScreen(qint32 h) { deliver(wire::SendScreen{h}); }
void MessageStation::SetWindow(qint32 x, qint32 y, qint32 width, qint32 height)
{
    // SetWindow is not a direct alternative of Request, so it arrives at deliver wrapped in a
    // ScreenOp.
    deliver(wire::SetWindow{x, y, width, height});
}
void MessageStation::ClearWindow() { deliver(wire::ClearWindow{}); }
void MessageStation::SetFont(Font font, FontStyle style, qint32 reserved)
{
    deliver(wire::SetFont{qint32(font), qint32(style), reserved});
}
void MessageStation::SetPos(qint32 column, qint32 row) { deliver(wire::SetPos{column, row}); }
void MessageStation::AddText(const QString& text) { deliver(wire::AddText{text}); }
void MessageStation::SetTitle(const QString& text) { deliver(wire::SetTitle{text}); }
void MessageStation::AddTouchButton(qint32 page, TouchCode code, ButtonKind kind, qint32 reserved,
                                    const QString& list, const QString& caption)
{
    deliver(wire::AddTouchButton{page, qint32(code), qint32(kind), reserved, list, caption});
}
void MessageStation::EndButtons() { deliver(wire::EndButtons{}); }
void MessageStation::EndTextBlock() { deliver(wire::EndTextBlock{}); }
void MessageStation::EndTitleBlock() { deliver(wire::EndTitleBlock{}); }
void MessageStation::SetIndicator(Indicator indicator)
{
    // Field order on the wire is signal, level, handheld; Indicator::Ready() gives 255, 255, 0.
    deliver(wire::SetIndicator{indicator.signal, indicator.level, indicator.handheld});
}
void MessageStation::OpenList(const QString& list, qint32 firstEntry, qint32 style, const QString& emptyText)
{
    deliver(wire::OpenList{list, firstEntry, style, emptyText});
}
void MessageStation::OpenNumpad(NumpadMode mode, const QString& prompt) { deliver(wire::OpenNumpad{qint32(mode), prompt}); }
void MessageStation::ShowMessage(MessageKind kind, const QString& title, const QString& text)
{
    deliver(wire::ShowMessage{qint32(kind), title, text});
}
void MessageStation::ExpectCard(CardMode mode) { deliver(wire::ExpectCard{qint32(mode)}); }
void MessageStation::SendRaw(const QByteArray& bytes) { deliver(wire::SendRaw{bytes}); }
void MessageStation::SetOption(qint32 option) { deliver(wire::SetOption{option}); }
void MessageStation::BeginListDefinitions() { deliver(wire::BeginListDefinitions{}); }
void MessageStation::BeginList(const QString& name) { deliver(wire::BeginList{name}); }
void MessageStation::SetListProperties(qint32 reserved1, qint32 reserved2, qint32 reserved3, qint32 flags)
{
    deliver(wire::SetListProperties{reserved1, reserved2, reserved3, flags});
}
void MessageStation::EndList() { deliver(wire::EndList{}); }
// The block is passed on exactly as given; its size and contents come from the caller.
void MessageStation::SendMenuCard(const QByteArray& block) { deliver(wire::SendMenuCard{block}); }
void MessageStation::SendKeyCodes(const QByteArray& table) { deliver(wire::SendKeyCodes{table}); }
