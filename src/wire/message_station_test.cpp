// Every operation of the station control arrives at deliver() as the message of the same name,
// with the named codes turned into the integers the wire carries.
#include "wire/message_station.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// Records every request in call order. It answers 1 for ConnectLan and 0 otherwise, so the test
// can tell that ConnectLan hands back deliver's answer.
class DeliveredRequests final : public MessageStation {
public:
    std::vector<wire::Request> requests;

protected:
    qint32 deliver(const wire::Request& request) override
    {
        requests.push_back(request);
        return std::holds_alternative<wire::ConnectLan>(request) ? 1 : 0;
    }
};

// Merges several lambdas into one visitor, so std::visit can treat ScreenOp apart from the other
// messages.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Compares the alternative index first; after that, the std::get on b below cannot throw.
bool sameRequest(const wire::Request& a, const wire::Request& b)
{
    if (a.index() != b.index())
        return false;
    // A ScreenOp is compared with its own ==, and every other message by the tuple from fields().
    return std::visit(Overloaded{[&](const wire::ScreenOp& op) { return op == std::get<wire::ScreenOp>(b); },
                                 [&](const auto& call) {
                                     // decay_t strips const and reference from the visited type,
                                     // giving the alternative to fetch from b.
                                     return call.fields() == std::get<std::decay_t<decltype(call)>>(b).fields();
                                 }},
                      a);
}

// Each case runs against a fresh station and must yield exactly one request equal to the expected
// one.
TEST(MessageStation, EveryOperationIsOneRequestWithTheWiresIntegers)
{
    using namespace wire;
    struct Case {
        const char* name;
        std::function<void(StationControl&)> call;
        Request expected;
    };
    const QString list = QStringLiteral("FULL");
    // The literal is split so that '0' is not read as part of the \x1B hex escape. The explicit
    // length 3 keeps all three bytes.
    const QByteArray bytes("\x1B" "0\x80", 3);
    // The expected integers fix each enum's wire value, for example Font::Standard 65,
    // TouchCode::GroupList 78 and CardMode::Ordercard 133, so renumbering an enum fails here.
    const std::vector<Case> cases = {
        {"OpenComPort", [](StationControl& s) { s.OpenComPort(3, 57600); }, wire::OpenComPort{3, 57600}},
        {"CloseStation", [](StationControl& s) { s.CloseStation(); }, wire::CloseStation{}},
        {"BeginScreen", [](StationControl& s) { s.BeginScreen(7, ScreenMode::Standard); }, wire::BeginScreen{7, 16}},
        {"SendScreen", [](StationControl& s) { s.SendScreen(7); }, wire::SendScreen{7}},
        {"SetWindow", [](StationControl& s) { s.SetWindow(1, 2, 3, 4); }, ScreenOp{wire::SetWindow{1, 2, 3, 4}}},
        {"ClearWindow", [](StationControl& s) { s.ClearWindow(); }, ScreenOp{wire::ClearWindow{}}},
        {"SetFont", [](StationControl& s) { s.SetFont(Font::Standard, FontStyle::Emphasised, 0); },
         ScreenOp{wire::SetFont{65, 1, 0}}},
        {"SetPos", [](StationControl& s) { s.SetPos(4, 9); }, ScreenOp{wire::SetPos{4, 9}}},
        {"AddText", [](StationControl& s) { s.AddText(QStringLiteral("ü\r")); }, ScreenOp{wire::AddText{QStringLiteral("ü\r")}}},
        {"SetTitle", [](StationControl& s) { s.SetTitle(QStringLiteral("T:7")); }, ScreenOp{wire::SetTitle{QStringLiteral("T:7")}}},
        {"AddTouchButton",
         [&](StationControl& s) { s.AddTouchButton(0, TouchCode::GroupList, ButtonKind::OpensList, 0, list, QStringLiteral("..")); },
         ScreenOp{wire::AddTouchButton{0, 78, 4, 0, list, QStringLiteral("..")}}},
        {"EndButtons", [](StationControl& s) { s.EndButtons(); }, ScreenOp{wire::EndButtons{}}},
        {"EndTextBlock", [](StationControl& s) { s.EndTextBlock(); }, ScreenOp{wire::EndTextBlock{}}},
        {"EndTitleBlock", [](StationControl& s) { s.EndTitleBlock(); }, ScreenOp{wire::EndTitleBlock{}}},
        {"SetIndicator ready", [](StationControl& s) { s.SetIndicator(Indicator::Ready()); },
         ScreenOp{wire::SetIndicator{255, 255, 0}}},
        {"SetIndicator keypad error", [](StationControl& s) { s.SetIndicator(Indicator::KeypadError(13)); },
         ScreenOp{wire::SetIndicator{80, 127, 13}}},
        {"OpenList", [&](StationControl& s) { s.OpenList(list, 1, 0, QStringLiteral("leer")); },
         ScreenOp{wire::OpenList{list, 1, 0, QStringLiteral("leer")}}},
        {"OpenNumpad", [](StationControl& s) { s.OpenNumpad(NumpadMode::Digits, QStringLiteral("Tisch")); },
         ScreenOp{wire::OpenNumpad{4, QStringLiteral("Tisch")}}},
        {"ShowMessage", [](StationControl& s) { s.ShowMessage(MessageKind::Warning, QStringLiteral("A"), QStringLiteral("B")); },
         ScreenOp{wire::ShowMessage{68, QStringLiteral("A"), QStringLiteral("B")}}},
        {"ExpectCard", [](StationControl& s) { s.ExpectCard(CardMode::Ordercard); }, ScreenOp{wire::ExpectCard{133}}},
        {"SendRaw", [&](StationControl& s) { s.SendRaw(bytes); }, ScreenOp{wire::SendRaw{bytes}}},
        {"SetOption", [](StationControl& s) { s.SetOption(1); }, ScreenOp{wire::SetOption{1}}},
        {"BeginListDefinitions", [](StationControl& s) { s.BeginListDefinitions(); }, ScreenOp{wire::BeginListDefinitions{}}},
        {"BeginList", [&](StationControl& s) { s.BeginList(list); }, ScreenOp{wire::BeginList{list}}},
        {"SetListProperties", [](StationControl& s) { s.SetListProperties(5, 6, 7, 1027); },
         ScreenOp{wire::SetListProperties{5, 6, 7, 1027}}},
        {"EndList", [](StationControl& s) { s.EndList(); }, ScreenOp{wire::EndList{}}},
        {"SendMenuCard", [&](StationControl& s) { s.SendMenuCard(bytes); }, ScreenOp{wire::SendMenuCard{bytes}}},
        {"SendKeyCodes", [&](StationControl& s) { s.SendKeyCodes(bytes); }, ScreenOp{wire::SendKeyCodes{bytes}}},
    };
    // SCOPED_TRACE attaches the case name to any failure inside this loop iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveredRequests station;
        c.call(station);
        // ASSERT rather than EXPECT, because requests[0] is read on the next line.
        ASSERT_EQ(station.requests.size(), 1u);
        EXPECT_TRUE(sameRequest(station.requests[0], c.expected));
    }

    // ConnectLan hands back what deliver answered.
    DeliveredRequests station;
    // Checked outside the table, because only here does the return value matter; DeliveredRequests
    // answers 1.
    EXPECT_EQ(station.ConnectLan(), 1);
    ASSERT_EQ(station.requests.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<wire::ConnectLan>(station.requests[0]));
}

}  // namespace
