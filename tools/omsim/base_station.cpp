/*
 * Runs the station end of the gateway protocol over every attached channel, keeping one Session
 * per channel, and treats the channel of the most recent session start as the active gateway.
 * Bytes arrive in onReceived and pass through the session's decoder into handle. There, hellos
 * start or refuse sessions, while screens on a greeted session update the handheld displays.
 * Waiter actions change a handheld's local state where that is enough, and otherwise go out
 * through send(), which reaches only the active channel. Handhelds outlive sessions and are
 * announced again whenever a session starts.
 */
#include "base_station.h"

#include <QTimer>

namespace {

wire::Hello ourHello(bool answer)
{
    // The answer flag tells whether this hello replies to the other side's; GW_VERSION is pasted
    // into the string literal at compile time.
    return {wire::kProtocolMajor, wire::kProtocolMinor, answer, QStringLiteral("omsim " GW_VERSION)};
}

QString versionText(quint16 major, quint16 minor)
{
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

Outcome notLoggedOn(qint32 h)
{
    return {QStringLiteral("handheld %1 is not logged on").arg(h)};
}

}  // namespace

// Per-channel state: the decoder keeps a partial frame between reads, the assembler joins screen
// parts, and greeted holds from an accepted hello until the session ends.
struct BaseStation::Session {
    GatewayChannel* channel = nullptr;
    wire::FrameDecoder decoder;
    wire::ScreenAssembler assembler;
    QTimer stalledFrame;
    bool greeted = false;
};

BaseStation::BaseStation(QObject* parent) : QObject(parent) {}

BaseStation::~BaseStation()
{
    // The sessions' timers go before the channels they watch.
    sessions_.clear();
}

void BaseStation::attach(GatewayChannel* channel)
{
    // Parenting gives the station ownership, so channels still attached are deleted along with it.
    channel->setParent(this);
    auto session = std::make_unique<Session>();
    session->channel = channel;
    session->stalledFrame.setSingleShot(true);
    session->stalledFrame.setInterval(kStalledFrameMs);
    Session* s = session.get();
    // s points into the Session owned by sessions_; the timer is a member of that same Session, so
    // it cannot fire after the Session is gone.
    connect(&s->stalledFrame, &QTimer::timeout, this, [this, s] {
        const auto before = s->decoder.counters();
        // After kStalledFrameMs without the frame completing, the partial frame is abandoned;
        // whatever that yields is handled, and the loss is reported like any other damage.
        handle(*s, s->decoder.abandonPartialFrame());
        reportDamage(before, s->decoder.counters());
    });
    connect(channel, &GatewayChannel::received, this,
            [this, channel](const QByteArray& bytes) { onReceived(channel, bytes); });
    // Queued: a channel may report its end from inside a call of ours that still uses its session.
    connect(channel, &GatewayChannel::closed, this,
            [this, channel](const QString& reason) { onClosed(channel, reason); }, Qt::QueuedConnection);
    sessions_.emplace(channel, std::move(session));
    // Sent unprompted with answer false, so the gateway's reply carries answer true and starts the
    // session in handleHello without a further hello from here.
    channel->write(wire::encode(ourHello(false)));
}

QString BaseStation::gatewayDescription() const
{
    if (!active_)
        return {};
    return activeSoftware_ + QStringLiteral(" (") + active_->description() + u')';
}

const Handheld* BaseStation::handheld(qint32 h) const
{
    const auto it = handhelds_.find(h);
    return it == handhelds_.end() ? nullptr : &it->second;
}

Handheld* BaseStation::find(qint32 h)
{
    const auto it = handhelds_.find(h);
    return it == handhelds_.end() ? nullptr : &it->second;
}

void BaseStation::onReceived(GatewayChannel* channel, const QByteArray& bytes)
{
    const auto it = sessions_.find(channel);
    if (it == sessions_.end())
        return;
    Session& session = *it->second;
    const auto before = session.decoder.counters();
    handle(session, session.decoder.feed(bytes));
    // Rechecked after handle so the session reference is not used if the session was erased
    // meanwhile.
    if (!sessions_.count(channel))
        return;  // closed while handling
    reportDamage(before, session.decoder.counters());
    // Each chunk that leaves a partial frame restarts the 2000 ms window; a completed frame stops
    // it.
    if (session.decoder.hasPartialFrame())
        session.stalledFrame.start();
    else
        session.stalledFrame.stop();
}

void BaseStation::onClosed(GatewayChannel* channel, const QString& reason)
{
    const auto it = sessions_.find(channel);
    if (it == sessions_.end())
        return;
    endSession(*it->second, reason);
    sessions_.erase(it);
    // Erasing destroys the session's stall timer, and deleteLater defers the channel's deletion
    // because this runs in response to the channel's own signal.
    channel->deleteLater();
}

// Messages are taken in order, so a Bye in the middle of a batch ends the session, and later
// screens in the same batch are ignored as arriving before a greeting.
void BaseStation::handle(Session& session, std::vector<wire::Message> messages)
{
    for (const auto& message : messages) {
        if (const auto* hello = std::get_if<wire::Hello>(&message)) {
            handleHello(session, *hello);
        } else if (const auto* bye = std::get_if<wire::Bye>(&message)) {
            endSession(session, QStringLiteral("gateway said goodbye: ") + bye->text);
        } else if (const auto* screen = std::get_if<wire::Screen>(&message)) {
            if (!session.greeted) {
                emit linkNotice(QStringLiteral("screen before the greeting ignored"));
                continue;
            }
            if (auto whole = session.assembler.add(*screen))
                handleScreen(*whole);
        } else {
            emit linkNotice(QStringLiteral("event frame from the gateway ignored"));
        }
    }
}

void BaseStation::handleHello(Session& session, const wire::Hello& hello)
{
    if (hello.major != wire::kProtocolMajor) {
        const QString reason = QStringLiteral("protocol version %1 of the gateway is not supported (expected %2)")
                                   .arg(versionText(hello.major, hello.minor), versionText(wire::kProtocolMajor, 0));
        session.channel->write(wire::encode(wire::Bye{wire::Bye::VersionRefused, reason}));
        endSession(session, reason);
        // A serial line stays open after the refusal, while any other channel is closed.
        if (!session.channel->isSerialLine())
            session.channel->close();
        return;
    }
    if (!hello.answer)
        session.channel->write(wire::encode(ourHello(true)));
    // A first hello, and every unanswered one (the gateway restarted), starts a session.
    if (!session.greeted || !hello.answer)
        startSession(session, hello.software);
}

void BaseStation::startSession(Session& session, const QString& software)
{
    session.greeted = true;
    // The station keeps one active channel, and a session start on another channel moves it there.
    GatewayChannel* previous = std::exchange(active_, session.channel);
    activeSoftware_ = software;
    if (previous && previous != session.channel) {
        // A second gateway took over: the older connection is stale.
        const auto old = sessions_.find(previous);
        if (old != sessions_.end())
            old->second->greeted = false;
        if (!previous->isSerialLine())
            previous->close();
    }
    // active_ is already the new channel here, so StationConnected and then each handheld's logon
    // reach this gateway.
    send(wire::StationConnected{});
    emit gatewayChanged(true, gatewayDescription());
    // The handhelds in the station announce themselves to the new session.
    for (const auto& [h, handheld] : handhelds_)
        announce(handheld);
}

void BaseStation::endSession(Session& session, const QString& reason)
{
    session.greeted = false;
    // Ending a session that is not the active one leaves the current gateway untouched and emits
    // nothing.
    if (active_ != session.channel)
        return;
    active_ = nullptr;
    activeSoftware_.clear();
    emit gatewayChanged(false, reason);
}

void BaseStation::reportDamage(const wire::DecoderCounters& before, const wire::DecoderCounters& after)
{
    // frames counts good frames, so it is zeroed to compare only the damage counters; if bad CRC
    // goes from 3 before to 5 after, the notice reports 2.
    auto damage = [](wire::DecoderCounters c) {
        c.frames = 0;
        return c;
    };
    if (damage(before) == damage(after))
        return;
    emit linkNotice(QStringLiteral("damaged input: %1 bytes dropped, %2 bad CRC, %3 oversized, %4 unknown, "
                                   "%5 malformed, %6 unknown operations")
                        .arg(after.droppedBytes - before.droppedBytes)
                        .arg(after.badCrc - before.badCrc)
                        .arg(after.oversized - before.oversized)
                        .arg(after.unknownType - before.unknownType)
                        .arg(after.malformed - before.malformed)
                        .arg(after.unknownOps - before.unknownOps));
}

void BaseStation::handleScreen(const wire::Screen& screen)
{
    Handheld* handheld = find(screen.handheld);
    if (!handheld) {
        emit screenIgnored(screen.handheld, QStringLiteral("handheld %1 is not logged on").arg(screen.handheld));
        return;
    }
    // The effects come from the handheld's apply, which receives store_ alongside the screen
    // operations.
    const ScreenEffects effects = handheld->apply(screen.ops, store_);
    emit screenReceived(screen.handheld, screen, effects);
    emit handheldChanged(screen.handheld);
}

Outcome BaseStation::send(const wire::Message& event)
{
    if (!active_)
        return {QStringLiteral("no gateway connected")};
    active_->write(wire::encode(event));
    emit eventSent(event);
    return {{}, true};
}

Outcome BaseStation::announce(const Handheld& handheld)
{
    const qint32 h = handheld.number;
    const HandheldDevices& d = handheld.devices;
    switch (handheld.model) {
    case HandheldModel::Max:
        return send(wire::MaxLogon{h, {d.firmware, d.ordercardReader, d.bluetooth, d.cardReader}});
    case HandheldModel::Don:
        return send(wire::DonLogon{h, 0, d.ordercardReader});
    case HandheldModel::Leo:
        return send(wire::LeoLogon{h, d.firmware, d.ordercardReader});
    }
    // Reached only for a model value outside the three cases; the outcome is ok, but nothing is
    // sent.
    return {};
}

Outcome BaseStation::logOn(qint32 h, HandheldModel model, const HandheldDevices& devices)
{
    if (h <= 0)
        return {QStringLiteral("a handheld number is above 0")};
    Handheld handheld;
    handheld.number = h;
    handheld.model = model;
    handheld.devices = devices;
    handhelds_[h] = std::move(handheld);  // a handheld logging on again starts with a blank display
    emit handheldsChanged();
    if (!active_)
        return {};  // announced when a gateway greets the station
    return announce(handhelds_[h]);
}

Outcome BaseStation::logOff(qint32 h)
{
    // erase returns 0 for an unknown number, which becomes the not-logged-on error.
    if (!handhelds_.erase(h))
        return notLoggedOn(h);
    emit handheldsChanged();
    return {};
}

void BaseStation::dismissMessage(qint32 h)
{
    if (Handheld* handheld = find(h); handheld && handheld->message) {
        handheld->message.reset();
        emit handheldChanged(h);
    }
}

Outcome BaseStation::touch(qint32 h, qint32 code)
{
    Handheld* handheld = find(h);
    // An unknown handheld still sends the touch; only a known one can open a list locally.
    if (handheld) {
        handheld->message.reset();
        const TouchButton* button = handheld->display.buttonWithCode(code);
        if (button && button->opensList()) {
            // A list button never reaches the gateway; its list opens with nothing chosen.
            handheld->list = ShownList{button->list, {}};
            emit handheldChanged(h);
            return {};
        }
    }
    return send(wire::TouchButtonPressed{h, code});
}

Outcome BaseStation::closeNumpad(qint32 h, const QString& input)
{
    // The local numpad and message are cleared first, and the event is sent even for an unknown
    // handheld.
    if (Handheld* handheld = find(h)) {
        handheld->numpad.reset();
        handheld->message.reset();
        emit handheldChanged(h);
    }
    return send(wire::NumpadClosed{h, input});
}

Outcome BaseStation::chooseFromList(qint32 h, const QList<ListSelectionEntry>& entries)
{
    Handheld* handheld = find(h);
    if (!handheld)
        return notLoggedOn(h);
    if (!handheld->list)
        return {QStringLiteral("no list is open on handheld %1").arg(h)};
    const QString name = handheld->list->name;
    if (entries.size() == 1) {
        const ListDefinition* list = store_.lists.find(name);
        const qint32 index = entries.first().listIndex;
        // listIndex is 1-based, so index 1 maps to entries[0]; an index of 0 or one past the end
        // falls through to closing the list.
        if (list && index >= 1 && index <= list->entries.size()) {
            const QString next = list->entries[index - 1].opensList;
            if (!next.isEmpty()) {
                handheld->list = ShownList{next, {}};
                emit handheldChanged(h);
                return {};
            }
        }
    }
    // Closing sends the list's name with the chosen entries; an empty entries list reports that
    // nothing was chosen.
    handheld->list.reset();
    emit handheldChanged(h);
    return send(wire::ListClosed{h, {name, entries}});
}

Outcome BaseStation::pressKeys(qint32 h, const KeyStrokes& keys)
{
    if (Handheld* handheld = find(h))
        handheld->message.reset();
    return send(wire::KeyString{h, keys.scancodes, keys.keycodes});
}

Outcome BaseStation::sendDeviceData(qint32 h, const QByteArray& data, qint32 kind)
{
    return send(wire::DeviceData{data, h, kind});
}

Outcome BaseStation::readOrdercard(qint32 h, qint32 resultCode, const QString& cardNumber)
{
    if (Handheld* handheld = find(h)) {
        // The handheld stops expecting an ordercard before the result goes out.
        handheld->ordercardExpected = false;
        emit handheldChanged(h);
    }
    return send(wire::OrdercardRead{h, resultCode, cardNumber});
}

Outcome BaseStation::sendNote(qint32 h, const Note& note)
{
    return send(wire::MessageReceived{h, note});
}

Outcome BaseStation::reportControlError(qint32 errorNumber)
{
    return send(wire::ControlError{errorNumber});
}
