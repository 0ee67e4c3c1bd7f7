#pragma once
#include "wire/station_codes.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

// The base station and its handhelds as the gateway sees them: the control's operations, one
// virtual method each, and its events, one method each of StationEvents. Names and argument orders
// are the control's own, so the handlers read like the procedures they implement. Texts are
// Unicode; key strings, device data, the menu card, key codes and raw printer bytes are bytes.

// What a MAX reports at log-on about itself.
struct MaxDevice {
    qint32 firmware = 0;
    bool ordercardReader = false;
    bool bluetooth = false;
    bool cardReader = false;
    bool operator==(const MaxDevice&) const = default;
};

// One chosen entry of a closed selection list (list index from 1).
struct ListSelectionEntry {
    qint32 listIndex = 0;
    qint32 quantity = 0;
    bool operator==(const ListSelectionEntry&) const = default;
};

// What a handheld returns when it closes a list: the list's name and the chosen entries in list
// order. The name is there even when nothing was chosen (key learning needs it then).
struct ListSelection {
    QString listName;
    QList<ListSelectionEntry> entries;
    bool operator==(const ListSelection&) const = default;
};

// A handwritten note: the drawn points (x, y) and a text.
struct Note {
    QList<QPoint> points;
    QString text;
    bool operator==(const Note&) const = default;
};

// The control's events. A plain interface rather than Qt signals: the gateway is the one listener,
// a test calls the methods directly and synchronously, and the compiler checks every signature.
// The wire implementation calls them one at a time, never from inside another event's call.
class StationEvents {
public:
    virtual ~StationEvents() = default;

    virtual void StationConnected() = 0;
    virtual void MaxLogon(qint32 h, const MaxDevice& device) = 0;
    virtual void DonLogon(qint32 h, qint32 notRead, bool hasOrdercard) = 0;
    virtual void LeoLogon(qint32 h, qint32 firmware, bool hasOrdercard) = 0;
    virtual void KeyString(qint32 h, const QByteArray& scancodes, const QByteArray& keycodes) = 0;
    virtual void TouchButtonPressed(qint32 h, qint32 code) = 0;
    virtual void NumpadClosed(qint32 h, const QString& input) = 0;
    virtual void ListClosed(qint32 h, const ListSelection& selection) = 0;
    virtual void DeviceData(const QByteArray& data, qint32 h, qint32 kind) = 0;
    virtual void OrdercardRead(qint32 h, qint32 resultCode, const QString& cardNumber) = 0;
    virtual void MessageReceived(qint32 h, const Note& note, qint32 pointCount) = 0;
    virtual void ControlError(qint32 errorNumber) = 0;

    // Not one of the control's events: the link to the station broke (cable, station restart,
    // refused protocol version). The reason is a status-log text.
    virtual void LinkLost(const QString& reason) = 0;
};

// The control's operations. Drawing operations address the handheld of the open
// BeginScreen(h, ScreenMode::Standard) ... SendScreen(h) bracket (ScreenScope builds it).
// MessageStation implements every one as a message; an implementation overrides its deliver().
class StationControl {
public:
    virtual ~StationControl() = default;

    // The one listener of the events; null stops delivery.
    virtual void setListener(StationEvents* listener) = 0;

    virtual void OpenComPort(qint32 port, qint32 baud) = 0;
    // Starts connecting the LAN station and returns at once: 1 = under way, StationConnected
    // follows when it answers, LinkLost when it cannot be reached; a negative number: not started.
    virtual qint32 ConnectLan() = 0;
    virtual void CloseStation() = 0;

    virtual void BeginScreen(qint32 h, ScreenMode mode) = 0;
    virtual void SendScreen(qint32 h) = 0;
    virtual void SetWindow(qint32 x, qint32 y, qint32 width, qint32 height) = 0;
    virtual void ClearWindow() = 0;
    virtual void SetFont(Font font, FontStyle style, qint32 reserved) = 0;
    virtual void SetPos(qint32 column, qint32 row) = 0;
    virtual void AddText(const QString& text) = 0;
    virtual void SetTitle(const QString& text) = 0;
    virtual void AddTouchButton(qint32 page, TouchCode code, ButtonKind kind, qint32 reserved,
                                const QString& list, const QString& caption) = 0;
    virtual void EndButtons() = 0;
    virtual void EndTextBlock() = 0;
    virtual void EndTitleBlock() = 0;
    virtual void SetIndicator(Indicator indicator) = 0;
    virtual void OpenList(const QString& list, qint32 firstEntry, qint32 style, const QString& emptyText) = 0;
    virtual void OpenNumpad(NumpadMode mode, const QString& prompt) = 0;
    virtual void ShowMessage(MessageKind kind, const QString& title, const QString& text) = 0;
    virtual void ExpectCard(CardMode mode) = 0;
    virtual void SendRaw(const QByteArray& bytes) = 0;
    virtual void SetOption(qint32 option) = 0;
    virtual void BeginListDefinitions() = 0;
    virtual void BeginList(const QString& name) = 0;
    virtual void SetListProperties(qint32 reserved1, qint32 reserved2, qint32 reserved3, qint32 flags) = 0;
    virtual void EndList() = 0;
    virtual void SendMenuCard(const QByteArray& block) = 0;
    virtual void SendKeyCodes(const QByteArray& table) = 0;
};
