// Connecting the base station: once after the main window has loaded, and again with back-off
// whenever the link breaks or an attempt fails, so service goes on without a restart. Attempts
// never wait for the station: the event loop, and with it the windows, keep running meanwhile.
#include "gateway/gateway.h"

#include "common/number_value.h"
#include "common/sql_error_line.h"
#include "gateway/gateway_port_setting.h"
#include "gateway/gateway_timer.h"
#include "platform/operator_port.h"
#include "startup/status_log.h"

#include <QPointer>
#include <algorithm>

namespace {

constexpr qint32 kBaud = 57600;
constexpr int kHighestComPort = 9;
constexpr int kHighestStoredPort = 4;  // the question offers 1-4; others are used for this run only

}  // namespace

void Gateway::ConnectBaseStation()
{
    if (chooseAttachment())
        attach();
}

// Where the station is attached, from system.comoman; asks for the serial port when none is set.
bool Gateway::chooseAttachment()
{
    const StationPortSetting setting = ReadStationPort(s_.db);
    if (!setting.read.ok()) {
        logStatus(SqlErrorLine(setting.read, QStringLiteral("system.comoman")));
        return false;
    }
    const QString text = setting.text;
    if (text.compare(u"L", Qt::CaseInsensitive) == 0) {
        attachment_ = Attachment::Lan;
        return true;
    }
    int port = 0;
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9') {
        port = text[0].digitValue();
    } else if (text.isEmpty() || text == u"0") {
        const QString answer = s_.op.input(
            QStringLiteral("OrdermanComPort"),
            QStringLiteral("Bitte geben Sie den COM-Port (1-4) an, an dem die Orderman-Basisstation angeschlossen ist"),
            QStringLiteral("Port konfigurieren"), {});
        port = NumberValue(answer);
        if (port >= 1 && port <= kHighestStoredPort) {
            const Status stored = StoreStationPort(s_.db, port);
            if (!stored.ok())
                s_.op.message(stored.text(), OperatorPort::Icon::Exclamation);
        }
        if (port == 0) {
            logStatus(QStringLiteral("Keine Orderman-Basisstation konfiguriert."));
            return false;
        }
        if (port < 0 || port > kHighestComPort) {
            logStatus(QStringLiteral("COM%1 ist kein Anschluss für die Orderman-Basisstation (COM1 bis COM9).").arg(port));
            return false;
        }
    } else {
        logStatus(QStringLiteral("Anschluss der Orderman-Basisstation \"%1\" in system.comoman ist ungültig "
                                 "(L = LAN, 1 bis 9 = COM-Port, 0 = keiner); keine Verbindung.")
                      .arg(text));
        return false;
    }
    attachment_ = Attachment::Com;
    comPort_ = port;
    return true;
}

void Gateway::attach()
{
    if (closed_)
        return;
    if (attachment_ == Attachment::Lan) {
        logStatus(QStringLiteral("Verbindung zur Orderman-Basisstation 4 (LAN) wird initialisiert..."));
        // Only starts the attempt; the station's answer comes as StationConnected (which resets
        // the back-off) or LinkLost (which schedules the next attempt), like a serial port's.
        const qint32 result = s_.station.ConnectLan();
        if (result != 1) {
            logStatus(QStringLiteral("Keine Verbindung zur OMB4. Fehler") + (result >= 0 ? QStringLiteral(" ") : QString())
                      + QString::number(result));
            scheduleReconnect();
            return;
        }
    } else if (attachment_ == Attachment::Com) {
        logStatus(QStringLiteral("Verbindung zur Orderman-Basisstation an COM%1 wird initialisiert...").arg(comPort_));
        s_.station.OpenComPort(comPort_, kBaud);  // a port that does not open comes back as LinkLost
    } else {
        return;
    }
    logStatus(QStringLiteral("Initialisierung abgeschlossen."));
}

void Gateway::scheduleReconnect()
{
    if (closed_ || reconnectPending_ || attachment_ == Attachment::None)
        return;
    const int delay = nextDelayMs_ > 0 ? nextDelayMs_ : backoff_.firstMs;
    nextDelayMs_ = std::min(delay * 2, std::max(backoff_.maxMs, backoff_.firstMs));
    reconnectPending_ = true;
    logStatus(QStringLiteral("Neuer Verbindungsversuch in %1 s.").arg(QString::number(delay / 1000.0)));
    QPointer<Gateway> self(this);
    s_.timer.callAfter(delay, [self] {
        if (!self)
            return;
        self->enqueue([g = self.data()] {
            g->reconnectPending_ = false;
            g->attach();
        });
    });
}
