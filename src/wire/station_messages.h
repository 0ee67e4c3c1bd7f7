/*
 * Declares the payload of every protocol frame as a plain struct and groups the structs into two
 * variants: ScreenOp for the operations inside a screen frame and Message for whole frames. Each
 * struct's fields() returns a std::tie of its members, references the codec can both read and
 * fill, so the order of names in the macro call is the wire order. Operations carry a kCode and a
 * kName, and frames a kType. deliver() turns an event Message into the matching StationEvents
 * call.
 */
#pragma once
#include "wire/station_control.h"

#include <variant>

// The messages of the station protocol (docs/station-protocol.md), one small struct each. A frame's
// type is the message's kType: link messages and the screen frame have codes of their own, events
// carry the control's event position. Screen operations carry the control's dispatch number.
// fields() lists the members in wire order; the codec reads and writes through it.
#define STATION_FIELDS(...)                                        \
    auto fields() { return std::tie(__VA_ARGS__); }               \
    auto fields() const { return std::tie(__VA_ARGS__); }

namespace wire {

// Operations that travel inside a screen frame.
struct SetWindow {
    // kCode is the byte written before the operation's arguments inside a screen frame, so each
    // ScreenOp alternative needs its own code.
    static constexpr quint8 kCode = 16;
    static constexpr char kName[] = "SetWindow";
    // Four qint32 arguments, 16 bytes on the wire, in this order.
    qint32 x = 0, y = 0, width = 0, height = 0;
    STATION_FIELDS(x, y, width, height)
    bool operator==(const SetWindow&) const = default;
};
struct ClearWindow {
    static constexpr quint8 kCode = 21;
    static constexpr char kName[] = "ClearWindow";
    // With no members the tie is empty, so the operation's argument length is zero, as the test's
    // ClearWindow bytes show.
    STATION_FIELDS()
    bool operator==(const ClearWindow&) const = default;
};
struct SetFont {
    static constexpr quint8 kCode = 142;
    static constexpr char kName[] = "SetFont";
    qint32 font = 0, style = 0, reserved = 0;
    STATION_FIELDS(font, style, reserved)
    bool operator==(const SetFont&) const = default;
};
struct SetPos {
    static constexpr quint8 kCode = 25;
    static constexpr char kName[] = "SetPos";
    qint32 column = 0, row = 0;
    STATION_FIELDS(column, row)
    bool operator==(const SetPos&) const = default;
};
struct AddText {
    static constexpr quint8 kCode = 77;
    static constexpr char kName[] = "AddText";
    // Written as UTF-8 behind a u16 byte count; a text over 65,535 bytes cannot be framed, and
    // encodeScreen drops the operation.
    QString text;
    STATION_FIELDS(text)
    bool operator==(const AddText&) const = default;
};
struct SetTitle {
    static constexpr quint8 kCode = 99;
    static constexpr char kName[] = "SetTitle";
    QString text;
    STATION_FIELDS(text)
    bool operator==(const SetTitle&) const = default;
};
struct AddTouchButton {
    static constexpr quint8 kCode = 149;
    static constexpr char kName[] = "AddTouchButton";
    qint32 page = 0, code = 0, kind = 0, reserved = 0;
    QString list, caption;
    // Four integers and then two strings; the list may be empty, as in the test's touch-button
    // case.
    STATION_FIELDS(page, code, kind, reserved, list, caption)
    bool operator==(const AddTouchButton&) const = default;
};
struct EndButtons {
    static constexpr quint8 kCode = 127;
    static constexpr char kName[] = "EndButtons";
    STATION_FIELDS()
    bool operator==(const EndButtons&) const = default;
};
struct EndTextBlock {
    static constexpr quint8 kCode = 38;
    static constexpr char kName[] = "EndTextBlock";
    STATION_FIELDS()
    bool operator==(const EndTextBlock&) const = default;
};
struct EndTitleBlock {
    static constexpr quint8 kCode = 138;
    static constexpr char kName[] = "EndTitleBlock";
    STATION_FIELDS()
    bool operator==(const EndTitleBlock&) const = default;
};
struct SetIndicator {
    static constexpr quint8 kCode = 37;
    static constexpr char kName[] = "SetIndicator";
    qint32 signal = 0, level = 0, handheld = 0;
    // The same three values as Indicator, for example {255, 255, 0} for Ready.
    STATION_FIELDS(signal, level, handheld)
    bool operator==(const SetIndicator&) const = default;
};
struct OpenList {
    static constexpr quint8 kCode = 145;
    static constexpr char kName[] = "OpenList";
    QString list;
    qint32 firstEntry = 0, style = 0;
    QString emptyText;
    // Strings and integers mix freely, and the wire order is the order named here, not the order
    // the members are declared in.
    STATION_FIELDS(list, firstEntry, style, emptyText)
    bool operator==(const OpenList&) const = default;
};
struct OpenNumpad {
    static constexpr quint8 kCode = 154;
    static constexpr char kName[] = "OpenNumpad";
    qint32 mode = 0;
    QString prompt;
    STATION_FIELDS(mode, prompt)
    bool operator==(const OpenNumpad&) const = default;
};
struct ShowMessage {
    static constexpr quint8 kCode = 152;
    static constexpr char kName[] = "ShowMessage";
    qint32 kind = 0;
    QString title, text;
    STATION_FIELDS(kind, title, text)
    bool operator==(const ShowMessage&) const = default;
};
struct ExpectCard {
    static constexpr quint8 kCode = 50;
    static constexpr char kName[] = "ExpectCard";
    qint32 mode = 0;
    STATION_FIELDS(mode)
    bool operator==(const ExpectCard&) const = default;
};
struct SendRaw {
    static constexpr quint8 kCode = 201;
    static constexpr char kName[] = "SendRaw";
    QByteArray bytes;
    // Carried as a byte string with a u16 count, with any byte value kept as it is.
    STATION_FIELDS(bytes)
    bool operator==(const SendRaw&) const = default;
};
struct SetOption {
    static constexpr quint8 kCode = 147;
    static constexpr char kName[] = "SetOption";
    qint32 option = 0;
    STATION_FIELDS(option)
    bool operator==(const SetOption&) const = default;
};
struct BeginListDefinitions {
    static constexpr quint8 kCode = 146;
    static constexpr char kName[] = "BeginListDefinitions";
    STATION_FIELDS()
    bool operator==(const BeginListDefinitions&) const = default;
};
struct BeginList {
    static constexpr quint8 kCode = 143;
    static constexpr char kName[] = "BeginList";
    QString name;
    STATION_FIELDS(name)
    bool operator==(const BeginList&) const = default;
};
struct SetListProperties {
    static constexpr quint8 kCode = 162;
    static constexpr char kName[] = "SetListProperties";
    qint32 reserved1 = 0, reserved2 = 0, reserved3 = 0, flags = 0;
    STATION_FIELDS(reserved1, reserved2, reserved3, flags)
    bool operator==(const SetListProperties&) const = default;
};
struct EndList {
    static constexpr quint8 kCode = 144;
    static constexpr char kName[] = "EndList";
    STATION_FIELDS()
    bool operator==(const EndList&) const = default;
};
struct SendMenuCard {
    static constexpr quint8 kCode = 179;
    static constexpr char kName[] = "SendMenuCard";
    QByteArray block;
    // A byte string like SendRaw's; the test sends 400 bytes.
    STATION_FIELDS(block)
    bool operator==(const SendMenuCard&) const = default;
};
struct SendKeyCodes {
    static constexpr quint8 kCode = 40;
    static constexpr char kName[] = "SendKeyCodes";
    QByteArray table;
    STATION_FIELDS(table)
    bool operator==(const SendKeyCodes&) const = default;
};
struct Operation70 {
    static constexpr quint8 kCode = 70;
    static constexpr char kName[] = "Operation70";
    qint32 value1 = 0, value2 = 0, value3 = 0;
    // Three qint32 values in this order; the test shows a negative value surviving the round trip.
    STATION_FIELDS(value1, value2, value3)
    bool operator==(const Operation70&) const = default;
};
struct Operation195 {
    static constexpr quint8 kCode = 195;
    static constexpr char kName[] = "Operation195";
    STATION_FIELDS()
    bool operator==(const Operation195&) const = default;
};

using ScreenOp = std::variant<SetWindow, ClearWindow, SetFont, SetPos, AddText, SetTitle,
                              AddTouchButton, EndButtons, EndTextBlock, EndTitleBlock, SetIndicator,
                              OpenList, OpenNumpad, ShowMessage, ExpectCard, SendRaw, SetOption,
                              BeginListDefinitions, BeginList, SetListProperties, EndList,
                              SendMenuCard, SendKeyCodes, Operation70, Operation195>;

// Link messages.
struct Hello {
    // Link and screen frame types sit at 0xE0 and above, apart from the event types, which here
    // range from 9 to 36.
    static constexpr quint8 kType = 0xF0;
    // u16 version numbers, so 65535 is the highest major.
    quint16 major = 0, minor = 0;
    bool answer = false;  // this hello answers the peer's; it is never answered itself
    QString software;
    STATION_FIELDS(major, minor, answer, software)
    bool operator==(const Hello&) const = default;
};
struct Bye {
    static constexpr quint8 kType = 0xF1;
    // A plain enum over qint32, so reason holds either named value or any other number read from
    // the wire.
    enum Reason : qint32 { Closing = 1, VersionRefused = 2 };
    qint32 reason = 0;
    QString text;
    STATION_FIELDS(reason, text)
    bool operator==(const Bye&) const = default;
};

// Everything built between BeginScreen(h) and SendScreen(h). A screen too big for one frame goes
// in parts; every part but the last has `continued` set, and the station shows it after the last.
struct Screen {
    static constexpr quint8 kType = 0xE0;
    qint32 handheld = 0;
    qint32 mode = 0;  // the second argument of BeginScreen
    bool continued = false;
    // On the wire a u32 operation count comes first; each operation carries its own argument
    // length, so the decoder can step over unknown codes.
    QList<ScreenOp> ops;
    STATION_FIELDS(handheld, mode, continued, ops)
    bool operator==(const Screen&) const = default;
};

// Events, typed by the control's event position.
struct StationConnected {
    // No fields, so the payload is empty.
    static constexpr quint8 kType = 9;
    STATION_FIELDS()
    bool operator==(const StationConnected&) const = default;
};
struct MaxLogon {
    static constexpr quint8 kType = 36;
    qint32 h = 0;
    MaxDevice device;
    // The four MaxDevice values travel with the handheld, and the handler gets them as one
    // MaxDevice.
    STATION_FIELDS(h, device)
    bool operator==(const MaxLogon&) const = default;
};
struct DonLogon {
    static constexpr quint8 kType = 25;
    qint32 h = 0, notRead = 0;
    // A flag goes as one byte that must be 0 or 1; the test shows that any other value makes the
    // frame malformed.
    bool hasOrdercard = false;
    STATION_FIELDS(h, notRead, hasOrdercard)
    bool operator==(const DonLogon&) const = default;
};
struct LeoLogon {
    static constexpr quint8 kType = 26;
    qint32 h = 0, firmware = 0;
    bool hasOrdercard = false;
    STATION_FIELDS(h, firmware, hasOrdercard)
    bool operator==(const LeoLogon&) const = default;
};
struct KeyString {
    static constexpr quint8 kType = 24;
    qint32 h = 0;
    // Both are byte strings, not text: any byte value passes, and either may be empty.
    QByteArray scancodes, keycodes;
    STATION_FIELDS(h, scancodes, keycodes)
    bool operator==(const KeyString&) const = default;
};
struct TouchButtonPressed {
    static constexpr quint8 kType = 18;
    qint32 h = 0, code = 0;
    STATION_FIELDS(h, code)
    bool operator==(const TouchButtonPressed&) const = default;
};
struct NumpadClosed {
    static constexpr quint8 kType = 19;
    qint32 h = 0;
    QString input;
    STATION_FIELDS(h, input)
    bool operator==(const NumpadClosed&) const = default;
};
struct ListClosed {
    static constexpr quint8 kType = 22;
    qint32 h = 0;
    // On the wire the list name comes first, then a qint32 entry count, then the entries.
    ListSelection selection;
    STATION_FIELDS(h, selection)
    bool operator==(const ListClosed&) const = default;
};
struct DeviceData {
    static constexpr quint8 kType = 17;
    QByteArray data;
    qint32 h = 0, kind = 0;
    // The field order follows the handler's argument order, with the data before the handheld.
    STATION_FIELDS(data, h, kind)
    bool operator==(const DeviceData&) const = default;
};
struct OrdercardRead {
    static constexpr quint8 kType = 30;
    qint32 h = 0, resultCode = 0;
    QString cardNumber;
    STATION_FIELDS(h, resultCode, cardNumber)
    bool operator==(const OrdercardRead&) const = default;
};
// The point count of the control's event is the number of points; the wire does not repeat it.
struct MessageReceived {
    static constexpr quint8 kType = 34;
    qint32 h = 0;
    Note note;
    // Only the points and the text travel.
    STATION_FIELDS(h, note)
    bool operator==(const MessageReceived&) const = default;
};
struct ControlError {
    static constexpr quint8 kType = 14;
    // The full qint32 range; the test sends its minimum.
    qint32 errorNumber = 0;
    STATION_FIELDS(errorNumber)
    bool operator==(const ControlError&) const = default;
};

using Message = std::variant<Hello, Bye, Screen, StationConnected, MaxLogon, DonLogon, LeoLogon,
                             KeyString, TouchButtonPressed, NumpadClosed, ListClosed, DeviceData,
                             OrdercardRead, MessageReceived, ControlError>;

// Hands an event message to the listener method of the same name.
void deliver(const Message& message, StationEvents& events);

}  // namespace wire
