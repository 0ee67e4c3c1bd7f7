/*
 * Maps each event message onto the StationEvents method of the same name and passes its fields in
 * that method's argument order, while Hello, Bye and Screen reach no handler.
 */
#include "wire/station_messages.h"

namespace wire {
namespace {

// An overload set built from lambdas, so std::visit calls the lambda for the held alternative; a
// Message alternative without a lambda would not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void deliver(const Message& message, StationEvents& e)
{
    std::visit(Overloaded{
                   [](const Hello&) {},
                   [](const Bye&) {},
                   [](const Screen&) {},
                   [&](const StationConnected&) { e.StationConnected(); },
                   [&](const MaxLogon& m) { e.MaxLogon(m.h, m.device); },
                   [&](const DonLogon& m) { e.DonLogon(m.h, m.notRead, m.hasOrdercard); },
                   [&](const LeoLogon& m) { e.LeoLogon(m.h, m.firmware, m.hasOrdercard); },
                   [&](const KeyString& m) { e.KeyString(m.h, m.scancodes, m.keycodes); },
                   [&](const TouchButtonPressed& m) { e.TouchButtonPressed(m.h, m.code); },
                   [&](const NumpadClosed& m) { e.NumpadClosed(m.h, m.input); },
                   [&](const ListClosed& m) { e.ListClosed(m.h, m.selection); },
                   [&](const DeviceData& m) { e.DeviceData(m.data, m.h, m.kind); },
                   [&](const OrdercardRead& m) { e.OrdercardRead(m.h, m.resultCode, m.cardNumber); },
                   [&](const MessageReceived& m) {
                       // The point count is taken from the note's own points, so it always matches
                       // them.
                       e.MessageReceived(m.h, m.note, qint32(m.note.points.size()));
                   },
                   [&](const ControlError& m) { e.ControlError(m.errorNumber); },
               },
               message);
}

}  // namespace wire
