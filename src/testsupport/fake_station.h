#pragma once
#include "wire/message_station.h"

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
// with \r and \n spelled out, bytes are shown as hex, named codes as their numbers. Tests inject
// events through events().
class FakeStation final : public MessageStation {
public:
    const QStringList& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The calls of the screens sent to h, each from its BeginScreen to its SendScreen.
    QList<QStringList> screensOf(qint32 h) const;

    void setConnectLanResult(qint32 result) { connectLanResult_ = result; }
    // The listener, for injecting events; fails the test when none is set.
    StationEvents& events();

protected:
    qint32 deliver(const wire::Request& request) override;

private:
    QStringList calls_;
    RecordedEvents unheard_;  // where events() sends events when no listener is set
    qint32 connectLanResult_ = 1;
};
