#pragma once
#include "gateway_channel.h"

#include <memory>

class QSocketNotifier;

// The serial line of the simulated station: the master side of a pseudo-terminal pair, whose
// slave the gateway opens as its COM port. The simulator keeps the slave open itself, in raw mode,
// so the line keeps its settings and reads no hang-up between two gateway runs.
class PtyChannel final : public GatewayChannel {
    Q_OBJECT
public:
    // Null, with the reason in `error`, when no pseudo-terminal can be made.
    static std::unique_ptr<PtyChannel> open(QString* error);
    ~PtyChannel() override;

    QString slavePath() const { return slavePath_; }
    QString description() const override { return QStringLiteral("pty ") + slavePath_; }
    void write(const QByteArray& bytes) override;
    void close() override {}
    bool isSerialLine() const override { return true; }
    // Bytes not written because nobody read the line for too long.
    quint64 bytesDropped() const { return bytesDropped_; }

private:
    PtyChannel(int master, int slave, QString slavePath);
    void readAvailable();
    void writePending();

    static constexpr qsizetype kMaxPending = 1 << 20;
    int master_;
    int slave_;
    QString slavePath_;
    QSocketNotifier* readNotifier_;
    QSocketNotifier* writeNotifier_;
    QByteArray pending_;
    quint64 bytesDropped_ = 0;
};
