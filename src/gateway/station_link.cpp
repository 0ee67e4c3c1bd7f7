/*
 * Carries the gateway's station requests to a base station over a serial port or a TCP socket, and
 * turns the station's frames into listener events. deliver dispatches each request. openComPort
 * and connectLan attach a device and send our hello, but the link counts as established only once
 * the station's hello arrives. Bytes read go through the FrameDecoder into handle, which answers
 * hellos and byes itself and queues every other message. post and deliverPending then hand the
 * queued messages to the listener from the event loop, one at a time. Screen operations collect in
 * screen_ from beginScreen to sendScreen and leave through flushScreen, and every failure ends in
 * lose.
 */
#include "gateway/station_link.h"

#include <QLoggingCategory>
#include <QSerialPort>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcStation, "gw.station")

namespace {

QString versionText(quint16 major, quint16 minor)
{
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

// answer is false when we greet first and true when we reply to a station hello that was not
// itself an answer; that flag keeps two hellos from bouncing back and forth.
wire::Hello ourHello(bool answer)
{
    return {wire::kProtocolMajor, wire::kProtocolMinor, answer, QStringLiteral("gwoman " GW_VERSION)};
}

// One log line for whatever a read had to throw away.
void logDamage(const wire::DecoderCounters& before, const wire::DecoderCounters& after)
{
    // Zeroing frames leaves only the damage counters to compare, so a read that decoded frames
    // cleanly logs nothing; 13 noise bytes before two frames log "13 Bytes verworfen" with every
    // other count 0.
    const auto damage = [](wire::DecoderCounters c) {
        c.frames = 0;
        return c;
    };
    if (damage(before) == damage(after))
        return;
    qCWarning(lcStation).noquote()
        << QStringLiteral("Basisstation: %1 Bytes verworfen, %2 mit falscher Prüfsumme, %3 zu groß, "
                          "%4 unbekannt, %5 unlesbar, %6 unbekannte Operationen")
               .arg(after.droppedBytes - before.droppedBytes)
               .arg(after.badCrc - before.badCrc)
               .arg(after.oversized - before.oversized)
               .arg(after.unknownType - before.unknownType)
               .arg(after.malformed - before.malformed)
               .arg(after.unknownOps - before.unknownOps);
}

// A read error is the end of the line too: a tty whose other end hung up reads end-of-file.
bool isLinkGone(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::DeviceNotFoundError
        || error == QSerialPort::PermissionError;
}

}  // namespace

QString StationLinkSettings::comDevicePath(int port) const
{
    // COM1..COM9 map to list indexes 0..8: COM3 uses comDevices[2] if set, else /dev/ttyS2;
    // value() yields an empty string for a missing index, so a short list falls back to the
    // default too.
    if (port < 1 || port > 9)
        return {};
    const QString configured = comDevices.value(port - 1).trimmed();
    return configured.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : configured;
}

StationLink::StationLink(StationLinkSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings))
{
    // Single-shot and restarted by each read that leaves a partial frame, so the wait counts from
    // the last bytes that arrived.
    stalledFrame_.setSingleShot(true);
    stalledFrame_.setInterval(settings_.stalledFrameMs);
    connect(&stalledFrame_, &QTimer::timeout, this, &StationLink::onStalledFrame);
    // Its interval is given at each start, because it covers the TCP connect and then, started
    // again, the station's hello.
    lanAttempt_.setSingleShot(true);
    connect(&lanAttempt_, &QTimer::timeout, this, &StationLink::onLanAttemptTimeout);
}

StationLink::~StationLink()
{
    closeTransport();
}

void StationLink::openComPort(qint32 port, qint32 baud)
{
    // Any earlier device and its timers are gone before the new port is set up, so their signals
    // cannot reach this attempt.
    closeTransport();
    const QString path = settings_.comDevicePath(port);
    if (path.isEmpty()) {
        lose(QStringLiteral("COM%1 ist kein gültiger Port der Basisstation").arg(port));
        return;
    }
    auto* serial = new QSerialPort(this);
    serial->setPortName(path);
    serial->setBaudRate(baud);
    serial->setDataBits(QSerialPort::Data8);
    serial->setParity(QSerialPort::NoParity);
    serial->setStopBits(QSerialPort::OneStop);
    serial->setFlowControl(QSerialPort::NoFlowControl);
    // A port that fails to open was never attached, so it is deleted here directly and the failure
    // goes out as LinkLost.
    if (!serial->open(QIODevice::ReadWrite)) {
        const QString error = serial->errorString();
        delete serial;
        lose(QStringLiteral("COM%1 (%2) lässt sich nicht öffnen: %3").arg(port).arg(path, error));
        return;
    }
    // The serial == device_ test ignores errors of a port a later open or close has replaced; only
    // the errors isLinkGone names end the link.
    connect(serial, &QSerialPort::errorOccurred, this, [this, serial, path](QSerialPort::SerialPortError e) {
        if (serial == device_ && isLinkGone(e))
            lose(QStringLiteral("Verbindung zur Basisstation an %1 unterbrochen").arg(path));
    });
    attach(serial);
    // Unlike the LAN path, no timer runs here: a serial link waits for the station's hello as long
    // as it takes.
    send(ourHello(false));
}

// Starts the attempt and returns at once, so windows keep painting and queued events keep coming
// while the station is sought. The station's hello ends the attempt (StationConnected follows from
// the station); a refused connection, a time-out or a refused version end it as LinkLost.
qint32 StationLink::connectLan()
{
    closeTransport();
    auto* socket = new QTcpSocket(this);
    // Every handler compares with device_, so a socket already replaced or closed cannot report
    // anything.
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        if (socket == device_)
            onLanConnected();
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        // Only errors before the connection count here; a connected socket's loss is reported by
        // the disconnected handler, so it is not reported twice.
        if (socket == device_ && socket->state() != QAbstractSocket::ConnectedState)
            lose(QStringLiteral("Basisstation %1 nicht erreichbar: %2").arg(lanAddress(), socket->errorString()));
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket == device_)
            lose(QStringLiteral("Verbindung zur Basisstation unterbrochen"));
    });
    attach(socket);
    // Started before connectToHost so the time-out also covers a connect that never completes.
    lanAttempt_.start(settings_.connectTimeoutMs);
    socket->connectToHost(settings_.lanHost, settings_.lanPort);
    return kAttemptStarted;
}

QString StationLink::lanAddress() const
{
    return QStringLiteral("%1:%2").arg(settings_.lanHost).arg(settings_.lanPort);
}

void StationLink::onLanConnected()
{
    lanAttempt_.start(settings_.connectTimeoutMs);  // now for the station's hello
    send(ourHello(false));
}

void StationLink::onLanAttemptTimeout()
{
    const auto* socket = qobject_cast<QTcpSocket*>(device_);
    // A serial device, or a hello that already came, leaves nothing to time out.
    if (!socket || established_)
        return;
    // The socket state tells the two failures apart: reached but never greeted, or not reached at
    // all.
    if (socket->state() == QAbstractSocket::ConnectedState)
        lose(QStringLiteral("Basisstation %1 hat sich nicht gemeldet").arg(lanAddress()));
    else
        lose(QStringLiteral("Basisstation %1 nicht erreichbar: Zeitüberschreitung").arg(lanAddress()));
}

void StationLink::closeStation()
{
    // A screen still being built is dropped, not sent.
    screen_.reset();
    // A Bye goes out only to a station that greeted us; the wait of up to a second lets it leave
    // before the device closes. No lose call, so closing reports no LinkLost.
    if (device_ && established_) {
        send(wire::Bye{wire::Bye::Closing, QStringLiteral("Gateway beendet")});
        device_->waitForBytesWritten(1000);
    }
    closeTransport();
}

void StationLink::attach(QIODevice* device)
{
    // A fresh decoder and established_ false: nothing decoded before this device's hello counts.
    device_ = device;
    decoder_.reset();
    established_ = false;
    connect(device, &QIODevice::readyRead, this, &StationLink::onReadyRead);
}

void StationLink::closeTransport()
{
    // Timers stop first so no time-out fires for a link that is already closed.
    stalledFrame_.stop();
    lanAttempt_.stop();
    established_ = false;
    decoder_.reset();
    if (!device_)
        return;
    QIODevice* device = std::exchange(device_, nullptr);
    // Cutting its signals first keeps close() from reaching the disconnected and error handlers
    // and so calling lose again.
    disconnect(device, nullptr, this, nullptr);
    device->close();
    device->deleteLater();  // we may be inside one of its signals or waits
}

void StationLink::onReadyRead()
{
    if (!device_)
        return;
    // Counters are taken before the feed so logDamage reports only what this read threw away.
    const auto before = decoder_.counters();
    handle(decoder_.feed(device_->readAll()));
    logDamage(before, decoder_.counters());
    if (decoder_.hasPartialFrame())
        stalledFrame_.start();
    else
        stalledFrame_.stop();
}

void StationLink::onStalledFrame()
{
    qCWarning(lcStation) << "Basisstation: unvollständiger Rahmen verworfen";
    // Dropping the stuck part can free complete frames that followed it, e.g. a restarted
    // station's hello; those are handled at once.
    handle(decoder_.abandonPartialFrame());
    if (decoder_.hasPartialFrame())
        stalledFrame_.start();
}

void StationLink::handle(std::vector<wire::Message> messages)
{
    for (auto& message : messages) {
        // lose clears device_, so the rest of a read after a Bye or a refused hello is dropped.
        if (!device_)
            return;  // the link went down while handling an earlier message
        if (const auto* hello = std::get_if<wire::Hello>(&message)) {
            handleHello(*hello);
        } else if (const auto* bye = std::get_if<wire::Bye>(&message)) {
            lose(QStringLiteral("Basisstation hat die Verbindung beendet: ") + bye->text);
        } else if (std::holds_alternative<wire::Screen>(message)) {
            qCWarning(lcStation) << "Basisstation: Bildschirmrahmen von der Station ignoriert";
        } else if (!established_) {
            qCWarning(lcStation) << "Basisstation: Ereignis vor der Begrüßung ignoriert";
        } else {
            // Events never reach the listener from inside this read; they are queued and delivered
            // from the event loop.
            post([m = std::move(message)](StationEvents& e) { wire::deliver(m, e); });
        }
    }
}

void StationLink::handleHello(const wire::Hello& hello)
{
    // Only the major version must match; any minor is accepted. A station answering 2.0 gets a Bye
    // VersionRefused and the link is lost.
    if (hello.major != wire::kProtocolMajor) {
        const QString reason =
            QStringLiteral("Protokollversion %1 der Basisstation wird nicht unterstützt (erwartet %2)")
                .arg(versionText(hello.major, hello.minor), versionText(wire::kProtocolMajor, 0));
        send(wire::Bye{wire::Bye::VersionRefused, reason});
        // The Bye must leave before lose closes the device.
        device_->waitForBytesWritten(1000);
        lose(reason);
        return;
    }
    if (!hello.answer)
        send(ourHello(true));
    // Only the first hello is logged; a later one from a restarted station is still answered.
    if (!established_)
        qCInfo(lcStation).noquote() << "Basisstation verbunden:" << hello.software
                                    << versionText(hello.major, hello.minor);
    established_ = true;
    lanAttempt_.stop();
}

void StationLink::lose(const QString& reason)
{
    // Transport and open screen go first, then the linkLost signal is emitted synchronously, and
    // the listener gets LinkLost later through the queue.
    closeTransport();
    screen_.reset();
    qCWarning(lcStation).noquote() << reason;
    emit linkLost(reason);
    post([reason](StationEvents& e) { e.LinkLost(reason); });
}

// Unlike sendFrame, this writes before the greeting, as hellos and byes must; an empty encoding
// counts as a dropped operation.
void StationLink::send(const wire::Message& message)
{
    const QByteArray frame = wire::encode(message);
    if (frame.isEmpty()) {
        ++operationsDropped_;
        return;
    }
    if (!device_) {
        ++framesNotSent_;
        return;
    }
    device_->write(frame);
}

// Screens go only to a station that has greeted us; otherwise each frame is counted in
// framesNotSent.
void StationLink::sendFrame(const QByteArray& frame)
{
    if (!device_ || !established_) {
        ++framesNotSent_;
        return;
    }
    device_->write(frame);
}

void StationLink::add(wire::ScreenOp op)
{
    if (!screen_) {
        ++operationsDropped_;
        qCWarning(lcStation) << "Bildschirmoperation ohne BeginScreen verworfen";
        return;
    }
    screen_->ops.append(std::move(op));
}

void StationLink::flushScreen()
{
    int dropped = 0;
    // Needs screen_ set, which both callers ensure; encodeScreen may return several frames and
    // reports operations too big for any frame.
    const auto frames = wire::encodeScreen(screen_->handheld, screen_->mode, screen_->ops, &dropped);
    if (dropped) {
        operationsDropped_ += dropped;
        qCWarning(lcStation) << "Bildschirm für Handheld" << screen_->handheld << ":" << dropped
                             << "Operationen zu groß für einen Rahmen, verworfen";
    }
    screen_.reset();
    for (const auto& frame : frames)
        sendFrame(frame);
}

void StationLink::beginScreen(qint32 h, qint32 mode)
{
    if (screen_)  // an unsent screen goes out first, so nothing built is lost
        flushScreen();
    screen_ = OpenScreen{h, mode, {}};
}

void StationLink::sendScreen(qint32 h)
{
    if (!screen_)
        screen_ = OpenScreen{h, qint32(ScreenMode::Standard), {}};  // nothing built: the station shows the screen again
    else if (screen_->handheld != h)
        qCWarning(lcStation) << "SendScreen für Handheld" << h << "nach BeginScreen für"
                             << screen_->handheld << "; gesendet an" << screen_->handheld;
    flushScreen();
}

void StationLink::post(std::function<void(StationEvents&)> call)
{
    pending_.push_back(std::move(call));
    // Each post queues one invocation; the first one drains the whole queue, so the later ones
    // find it empty.
    QMetaObject::invokeMethod(this, &StationLink::deliverPending, Qt::QueuedConnection);
}

void StationLink::deliverPending()
{
    if (delivering_)
        return;  // a handler that waits in a nested event loop: its caller's loop goes on
    delivering_ = true;
    // With no listener, calls stay queued until a later post finds one.
    while (listener() && !pending_.empty()) {
        // The call is taken off the queue before it runs, so a handler that posts more finds the
        // queue in order.
        auto call = std::move(pending_.front());
        pending_.pop_front();
        call(*listener());
    }
    delivering_ = false;
}

qint32 StationLink::deliver(const wire::Request& request)
{
    // Requests without a result return 0; ConnectLan returns kAttemptStarted.
    struct Visitor {
        StationLink& link;
        qint32 operator()(const wire::OpenComPort& r) { return link.openComPort(r.port, r.baud), 0; }
        qint32 operator()(const wire::ConnectLan&) { return link.connectLan(); }
        qint32 operator()(const wire::CloseStation&) { return link.closeStation(), 0; }
        qint32 operator()(const wire::BeginScreen& r) { return link.beginScreen(r.handheld, r.mode), 0; }
        qint32 operator()(const wire::SendScreen& r) { return link.sendScreen(r.handheld), 0; }
        qint32 operator()(const wire::ScreenOp& op) { return link.add(op), 0; }
    };
    return std::visit(Visitor{*this}, request);
}
