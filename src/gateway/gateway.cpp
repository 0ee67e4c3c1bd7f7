/*
 * Turns each callback of the base station into a queued handler and runs the handlers one at a
 * time through enqueue, so none runs inside another. Handheld input events go through enqueueFor:
 * a handheld held by holdEvents has them parked per handheld until releaseEvents puts them back at
 * the front of the queue. Log-on, notes, control errors and link events are queued without that
 * check. Close stops the queue for good, while requestClose waits for the running handler before
 * calling its callback and dropping the rest.
 */
#include "gateway/gateway.h"

#include "common/sql_error_line.h"
#include "gateway/gateway_timer.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_work.h"
#include "platform/database.h"
#include "tables/system_row.h"
#include "tables/waiters.h"

#include <QPointer>

Gateway::Gateway(GatewayServices services, ReconnectBackoff backoff, QObject* parent)
    : QObject(parent),
      s_(std::move(services)),
      backoff_(backoff)
{
    // The destructor sets the listener back to null, so the station has no pointer to a destroyed
    // gateway.
    s_.station.setListener(this);
    // A waiter chosen in the window is queued like a station event, so it never runs in the middle
    // of a handler.
    connect(&s_.rows, &HandheldRows::waiterSelected, this,
            [this](int row) { enqueue([this, row] { followWaiterChoice(row); }); });
}

Gateway::~Gateway() { s_.station.setListener(nullptr); }

void Gateway::logStatus(const QString& text, qint32 h) { s_.status(text, h); }

HandheldSession* Gateway::session(qint32 h)
{
    // Slot numbers start at 1; a FindSession result of 0 means the handheld has no session.
    const int slot = sessions_.FindSession(h);
    return slot ? &sessions_.at(slot) : nullptr;
}

// Handlers never run inside one another: whatever arrives while one runs waits in the queue, and
// the outermost call works the queue off in order. A status line repaints the window but runs no
// queued event, so no event is handled in the middle of another.
void Gateway::enqueue(std::function<void()> handler)
{
    // After Close, nothing more is queued.
    if (closed_)
        return;
    queue_.push_back(std::move(handler));
    // A nested call only adds its handler; the outer loop below reaches it in turn.
    if (handling_)
        return;
    handling_ = true;
    while (!queue_.empty() && !closed_) {
        // The handler is taken off before it runs, so handlers it queues, or events released to
        // the front, come after the running one and never ahead of it.
        const std::function<void()> next = std::move(queue_.front());
        queue_.pop_front();
        next();
        // A close requested by this handler stops the loop here; later handlers are not run.
        if (closeAfterHandler_)
            break;
    }
    handling_ = false;
    if (closeAfterHandler_) {
        queue_.clear();
        // The callback is emptied before it is called, so each requested close runs once.
        std::exchange(closeAfterHandler_, {})();
    }
}

// An event of a held handheld waits beside the queue; whether it is held counts when its turn comes,
// so an event queued just before the hold waits too.
std::function<void()> Gateway::heldOrRun(qint32 h, std::function<void()> handler)
{
    // Whether the handheld is held is checked when this wrapper runs, not when it is queued.
    return [this, h, handler = std::move(handler)]() mutable {
        if (const auto held = held_.find(h); held != held_.end())
            held->second.push_back(std::move(handler));
        else
            handler();
    };
}

void Gateway::enqueueFor(qint32 h, std::function<void()> handler) { enqueue(heldOrRun(h, std::move(handler))); }

// A second hold keeps the events already waiting.
void Gateway::holdEvents(qint32 h) { held_.try_emplace(h); }

void Gateway::releaseEvents(qint32 h)
{
    const auto held = held_.find(h);
    if (held == held_.end())
        return;
    // The hold is erased before the events are requeued, so their wrappers run them; a new hold
    // before their turn parks them again.
    std::deque<std::function<void()>> waiting = std::move(held->second);
    held_.erase(held);
    // Next in line, ahead of anything queued since, so the handheld's events keep their order.
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it)
        queue_.push_front(heldOrRun(h, std::move(*it)));
    // With no handler running, nothing would work the released events off; an empty handler starts
    // the loop.
    if (!handling_ && !queue_.empty())
        enqueue([] {});
}

void Gateway::requestClose(std::function<void()> close)
{
    if (handling_)
        closeAfterHandler_ = std::move(close);
    else
        close();
}

void Gateway::Close()
{
    // closed_ also makes attach and scheduleReconnect return at once.
    closed_ = true;
    queue_.clear();
    s_.station.CloseStation();
}

void Gateway::LoadMainWindow()
{
    Rows system = SystemRow::Read(s_.db);
    // A failed system read is only logged; loading goes on.
    if (!system.ok())
        logStatus(SqlErrorLine(system.status(), QStringLiteral("system")));

    QStringList choices;
    const Result<QList<Waiters::Waiter>> waiters = Waiters::ReadAll(s_.db);
    if (!waiters.ok())
        logStatus(SqlErrorLine(waiters.status(), QStringLiteral("kassi")));
    else
        for (const Waiters::Waiter& w : *waiters)
            choices << QString::number(w.kanr) + u'-' + w.name;
    s_.rows.setWaiterChoices(choices);

    // The work prepares its lists even when a read above failed.
    s_.work.PrepareLists();
}

void Gateway::ConnectAfterLoad()
{
    // If the gateway is destroyed before the timer fires, the QPointer is null and the callback
    // does nothing.
    QPointer<Gateway> self(this);
    s_.timer.callAfter(kConnectDelayMs, [self] {
        if (self)
            self->enqueue([g = self.data()] { g->ConnectBaseStation(); });
    });
}

void Gateway::StationConnected()
{
    enqueue([this] {
        // A connected station resets the back-off, so the next loss waits backoff_.firstMs again.
        nextDelayMs_ = 0;
        logStatus(QStringLiteral("Verbindung zur Orderman-Basisstation aufgebaut."));
    });
}

void Gateway::MaxLogon(qint32 h, const MaxDevice& device)
{
    enqueue([this, h, device] { handleMaxLogon(h, device); });
}

void Gateway::DonLogon(qint32 h, qint32, bool hasOrdercard)
{
    // The second argument of the event is not used.
    enqueue([this, h, hasOrdercard] { handleDonLogon(h, hasOrdercard); });
}

void Gateway::LeoLogon(qint32 h, qint32 firmware, bool hasOrdercard)
{
    enqueue([this, h, firmware, hasOrdercard] { handleLeoLogon(h, firmware, hasOrdercard); });
}

void Gateway::KeyString(qint32 h, const QByteArray& scancodes, const QByteArray& keycodes)
{
    // Input of a handheld goes through enqueueFor, so a card payment's hold also delays it.
    enqueueFor(h, [this, h, scancodes, keycodes] { handleKeyString(h, scancodes, keycodes); });
}

void Gateway::TouchButtonPressed(qint32 h, qint32 code)
{
    enqueueFor(h, [this, h, code] { handleTouchButton(h, code); });
}

void Gateway::NumpadClosed(qint32 h, const QString& input)
{
    enqueueFor(h, [this, h, input] { handleNumpadClosed(h, input); });
}

void Gateway::ListClosed(qint32 h, const ListSelection& selection)
{
    enqueueFor(h, [this, h, selection] { handleListClosed(h, selection); });
}

void Gateway::DeviceData(const QByteArray& data, qint32 h, qint32 kind)
{
    enqueueFor(h, [this, data, h, kind] { handleDeviceData(data, h, kind); });
}

void Gateway::OrdercardRead(qint32 h, qint32 resultCode, const QString& cardNumber)
{
    enqueueFor(h, [this, h, resultCode, cardNumber] {
        if (HandheldSession* session = sessionOrIgnore(h, "OrdercardRead"))
            s_.work.OrdercardRead(*session, resultCode, cardNumber);
    });
}

void Gateway::MessageReceived(qint32 h, const Note& note, qint32 pointCount)
{
    enqueue([this, h, note, pointCount] {
        if (HandheldSession* session = this->session(h)) {
            s_.work.MessageReceived(*session, note, pointCount);
            return;
        }
        // The kitchen should read a note whoever sent it; a session of no row carries the number.
        logStatus(QStringLiteral("Notiz von nicht angemeldetem Orderman %1 angenommen").arg(h), h);
        // The temporary session carries only the handheld number and is gone after this handler.
        HandheldSession unregistered;
        unregistered.handheld = h;
        s_.work.MessageReceived(unregistered, note, pointCount);
    });
}

void Gateway::ControlError(qint32 errorNumber)
{
    enqueue([this, errorNumber] { s_.work.ControlError(errorNumber); });
}

void Gateway::LinkLost(const QString& reason)
{
    enqueue([this, reason] {
        logStatus(QStringLiteral("Verbindung zur Orderman-Basisstation unterbrochen: ") + reason);
        // scheduleReconnect does nothing after Close, while a retry is pending, or when no
        // attachment was chosen.
        scheduleReconnect();
    });
}
