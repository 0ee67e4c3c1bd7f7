#pragma once
#include "gateway_channel.h"

#include "wire/station_codec.h"

#include <functional>
#include <vector>

// Shared by the omsim tests: one QApplication for all (the window tests need one; the platform
// is offscreen), an event pump with a deadline, and a channel whose gateway is the test itself.
void EnsureApplication();
bool PumpUntil(const std::function<bool()>& condition, int deadlineMs = 5000);

template <class T>
std::vector<T> OfType(const std::vector<wire::Message>& messages)
{
    std::vector<T> found;
    for (const auto& m : messages)
        if (const auto* t = std::get_if<T>(&m))
            found.push_back(*t);
    return found;
}

class TestGatewayChannel final : public GatewayChannel {
    Q_OBJECT
public:
    QString description() const override { return QStringLiteral("test"); }
    void write(const QByteArray& bytes) override;
    void close() override { closed_ = true; }
    bool isSerialLine() const override { return false; }

    // What the gateway says to the station.
    void say(const wire::Message& message) { emit received(wire::encode(message)); }
    // Greets the station as a gateway does.
    void greet() { say(wire::Hello{wire::kProtocolMajor, wire::kProtocolMinor, false, QStringLiteral("test gateway")}); }
    const std::vector<wire::Message>& heard() const { return heard_; }
    bool isClosed() const { return closed_; }

private:
    wire::FrameDecoder decoder_;
    std::vector<wire::Message> heard_;
    bool closed_ = false;
};

// The screen frame of a main menu as the gateway builds it for a touch handheld with `message`.
wire::Screen MainMenuScreen(qint32 h, const QString& message);
