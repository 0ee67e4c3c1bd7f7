#pragma once
#include "gateway/station_control.h"

#include <QStringList>

// The listener of a test: records every event as one line in the style of FakeStation, e.g.
// `TouchButtonPressed(7, 70)`, `ListClosed(7, "BELA", "2x1 1x4")` (quantity x index),
// `MessageReceived(7, "1/2 3/4", "Text", 2)` (points x/y), flags as 0/1.
class RecordedEvents final : public StationEvents {
public:
    const QStringList& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    void StationConnected() override;
    void MaxLogon(qint32 h, const MaxDevice& device) override;
    void DonLogon(qint32 h, qint32 notRead, bool hasOrdercard) override;
    void LeoLogon(qint32 h, qint32 firmware, bool hasOrdercard) override;
    void KeyString(qint32 h, const QByteArray& scancodes, const QByteArray& keycodes) override;
    void TouchButtonPressed(qint32 h, qint32 code) override;
    void NumpadClosed(qint32 h, const QString& input) override;
    void ListClosed(qint32 h, const ListSelection& selection) override;
    void DeviceData(const QByteArray& data, qint32 h, qint32 kind) override;
    void OrdercardRead(qint32 h, qint32 resultCode, const QString& cardNumber) override;
    void MessageReceived(qint32 h, const Note& note, qint32 pointCount) override;
    void ControlError(qint32 errorNumber) override;
    void LinkLost(const QString& reason) override;

private:
    template <class... Args>
    void record(const char* name, const Args&... args);

    QStringList calls_;
};

// The station of a unit test: records every operation as one readable line, in call order, e.g.
// `SetWindow(0, 0, 160, 160)`, `AddText("Bestellen\r")`, `SendRaw(1B 30 80)`; texts are quoted
// with \r and \n spelled out, bytes are shown as hex. Tests inject events through events().
class FakeStation final : public StationControl {
public:
    const QStringList& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The calls of the screens sent to h, each from its BeginScreen to its SendScreen.
    QList<QStringList> screensOf(qint32 h) const;

    void setConnectLanResult(qint32 result) { connectLanResult_ = result; }
    StationEvents* listener() const { return listener_; }
    // The listener, for injecting events; fails the test when none is set.
    StationEvents& events();

    void setListener(StationEvents* listener) override { listener_ = listener; }
    void OpenComPort(qint32 port, qint32 baud) override;
    qint32 ConnectLan() override;
    void CloseStation() override;
    void BeginScreen(qint32 h, qint32 mode) override;
    void SendScreen(qint32 h) override;
    void SetWindow(qint32 x, qint32 y, qint32 width, qint32 height) override;
    void ClearWindow() override;
    void SetFont(qint32 font, qint32 style, qint32 reserved) override;
    void SetPos(qint32 column, qint32 row) override;
    void AddText(const QString& text) override;
    void SetTitle(const QString& text) override;
    void AddTouchButton(qint32 p, qint32 code, qint32 kind, qint32 reserved, const QString& list,
                        const QString& caption) override;
    void EndButtons() override;
    void EndTextBlock() override;
    void EndTitleBlock() override;
    void SetIndicator(qint32 a, qint32 b, qint32 c) override;
    void OpenList(const QString& list, qint32 a, qint32 b, const QString& emptyText) override;
    void OpenNumpad(qint32 mode, const QString& prompt) override;
    void ShowMessage(qint32 kind, const QString& title, const QString& text) override;
    void ExpectCard(qint32 mode) override;
    void SendRaw(const QByteArray& bytes) override;
    void SetOption(qint32 option) override;
    void BeginListDefinitions() override;
    void BeginList(const QString& name) override;
    void SetListProperties(qint32 a, qint32 b, qint32 c, qint32 d) override;
    void EndList() override;
    void SendMenuCard(const QByteArray& block) override;
    void SendKeyCodes(const QByteArray& table) override;
    QByteArray ConvertPrinterText(const QString& text) override;
    void Operation70(qint32 a, qint32 b, qint32 c) override;
    void Operation195() override;

private:
    template <class... Args>
    void record(const char* name, const Args&... args);

    QStringList calls_;
    StationEvents* listener_ = nullptr;
    RecordedEvents unheard_;  // where events() sends events when no listener is set
    qint32 connectLanResult_ = 1;
};

