#pragma once
#include "wire/station_messages.h"

// The operations that never travel inside a screen frame, as requests of their own.
namespace wire {

struct OpenComPort {
    static constexpr char kName[] = "OpenComPort";
    qint32 port = 0, baud = 0;
    STATION_FIELDS(port, baud)
};
struct ConnectLan {
    static constexpr char kName[] = "ConnectLan";
    STATION_FIELDS()
};
struct CloseStation {
    static constexpr char kName[] = "CloseStation";
    STATION_FIELDS()
};
struct BeginScreen {
    static constexpr char kName[] = "BeginScreen";
    qint32 handheld = 0, mode = 0;
    STATION_FIELDS(handheld, mode)
};
struct SendScreen {
    static constexpr char kName[] = "SendScreen";
    qint32 handheld = 0;
    STATION_FIELDS(handheld)
};

// One call of a StationControl operation.
using Request = std::variant<OpenComPort, ConnectLan, CloseStation, BeginScreen, SendScreen, ScreenOp>;

}  // namespace wire

// A StationControl whose every operation is one deliver(request), typed names turned into the
// integers of the wire; an implementation (the link, a test's station) overrides only deliver.
// A new operation is a message in station_messages.h and one line here.
class MessageStation : public StationControl {
public:
    void setListener(StationEvents* listener) final { listener_ = listener; }
    StationEvents* listener() const { return listener_; }

    void OpenComPort(qint32 port, qint32 baud) final;
    qint32 ConnectLan() final;
    void CloseStation() final;
    void BeginScreen(qint32 h, ScreenMode mode) final;
    void SendScreen(qint32 h) final;
    void SetWindow(qint32 x, qint32 y, qint32 width, qint32 height) final;
    void ClearWindow() final;
    void SetFont(Font font, FontStyle style, qint32 reserved) final;
    void SetPos(qint32 column, qint32 row) final;
    void AddText(const QString& text) final;
    void SetTitle(const QString& text) final;
    void AddTouchButton(qint32 page, TouchCode code, ButtonKind kind, qint32 reserved, const QString& list,
                        const QString& caption) final;
    void EndButtons() final;
    void EndTextBlock() final;
    void EndTitleBlock() final;
    void SetIndicator(Indicator indicator) final;
    void OpenList(const QString& list, qint32 firstEntry, qint32 style, const QString& emptyText) final;
    void OpenNumpad(NumpadMode mode, const QString& prompt) final;
    void ShowMessage(MessageKind kind, const QString& title, const QString& text) final;
    void ExpectCard(CardMode mode) final;
    void SendRaw(const QByteArray& bytes) final;
    void SetOption(qint32 option) final;
    void BeginListDefinitions() final;
    void BeginList(const QString& name) final;
    void SetListProperties(qint32 reserved1, qint32 reserved2, qint32 reserved3, qint32 flags) final;
    void EndList() final;
    void SendMenuCard(const QByteArray& block) final;
    void SendKeyCodes(const QByteArray& table) final;

protected:
    // Carries out one operation. Returns the control's answer: ConnectLan's result, else 0.
    virtual qint32 deliver(const wire::Request& request) = 0;

private:
    StationEvents* listener_ = nullptr;
};
