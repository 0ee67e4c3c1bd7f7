/*
 * Turns the simulator's wire messages, list catalogue and handheld state into JSON objects. Screen
 * operations and handheld events share one generic path: std::visit picks the concrete message
 * type, its number is looked up in kOps or kEvents, and each value of the message's fields() tuple
 * is paired by position with a name from that row and converted by the value() overload for its
 * C++ type. Lists and the handheld state are built key by key instead. Byte strings become
 * upper-case hex through HexText.
 */
#include "station_json.h"

#include <QJsonValue>
#include <array>
#include <tuple>

namespace {

// The value() overloads give each field type its JSON form. named() chooses one by overload
// resolution on each tuple element, so a field type with no overload here fails to compile.
QJsonValue value(qint32 v) { return v; }
QJsonValue value(bool v) { return v; }
QJsonValue value(const QString& v) { return v; }
// Byte fields become hex text, not a JSON array: the bytes 0x0A 0xFF give "0AFF".
QJsonValue value(const QByteArray& v) { return HexText(v); }
// Uses the same four keys as the devices object in HandheldToJson.
QJsonValue value(const MaxDevice& d)
{
    return QJsonObject{{"firmware", d.firmware}, {"ordercard", d.ordercardReader},
                       {"bluetooth", d.bluetooth}, {"card_reader", d.cardReader}};
}
// Each entry keeps its list index and quantity, in the order the selection holds them.
QJsonValue value(const ListSelection& s)
{
    QJsonArray entries;
    for (const auto& e : s.entries)
        entries.append(QJsonObject{{"index", e.listIndex}, {"quantity", e.quantity}});
    return QJsonObject{{"list", s.listName}, {"entries", entries}};
}
// Each point becomes a two-element [x, y] array.
QJsonValue value(const Note& n)
{
    QJsonArray points;
    for (const QPoint& p : n.points)
        points.append(QJsonArray{p.x(), p.y()});
    return QJsonObject{{"points", points}, {"text", n.text}};
}

// Field names in the order of the messages' fields(), as docs/station-protocol.md names them.
struct Names {
    // Rows with fewer than six field names leave the remaining slots as null pointers, so fields()
    // must yield no more values than the row names.
    quint8 key;
    const char* name;
    std::array<const char*, 6> fields;
};

// Keyed by each op's kCode. A number needs to be unique only within one table: 25 is SetPos here
// and DonLogon in kEvents.
constexpr Names kOps[] = {
    {16, "SetWindow", {"x", "y", "width", "height"}},
    {21, "ClearWindow", {}},
    {142, "SetFont", {"font", "style", "reserved"}},
    {25, "SetPos", {"column", "row"}},
    {77, "AddText", {"text"}},
    {99, "SetTitle", {"text"}},
    {149, "AddTouchButton", {"p", "code", "kind", "reserved", "list", "caption"}},
    {127, "EndButtons", {}},
    {38, "EndTextBlock", {}},
    {138, "EndTitleBlock", {}},
    {37, "SetIndicator", {"a", "b", "c"}},
    {145, "OpenList", {"list", "a", "b", "empty_text"}},
    {154, "OpenNumpad", {"mode", "prompt"}},
    {152, "ShowMessage", {"kind", "title", "text"}},
    {50, "ExpectCard", {"mode"}},
    {201, "SendRaw", {"bytes"}},
    {147, "SetOption", {"option"}},
    {146, "BeginListDefinitions", {}},
    {143, "BeginList", {"name"}},
    {162, "SetListProperties", {"a", "b", "c", "d"}},
    {144, "EndList", {}},
    {179, "SendMenuCard", {"block"}},
    {40, "SendKeyCodes", {"table"}},
    {70, "Operation70", {"a", "b", "c"}},
    {195, "Operation195", {}},
};

// Keyed by each event's kType.
constexpr Names kEvents[] = {
    {9, "StationConnected", {}},
    {36, "MaxLogon", {"oman", "device"}},
    {25, "DonLogon", {"oman", "not_read", "ordercard"}},
    {26, "LeoLogon", {"oman", "firmware", "ordercard"}},
    {24, "KeyString", {"oman", "scancodes", "keycodes"}},
    {18, "TouchButtonPressed", {"oman", "code"}},
    {19, "NumpadClosed", {"oman", "input"}},
    {22, "ListClosed", {"oman", "selection"}},
    {17, "DeviceData", {"data", "oman", "kind"}},
    {30, "OrdercardRead", {"oman", "result", "card"}},
    {34, "MessageReceived", {"oman", "note"}},
    {14, "ControlError", {"error"}},
};

// Finds the row for key, writes its name under tag, then writes one member per field. The fold
// over the comma operator runs left to right, so i counts 0, 1, 2 in step with the tuple, and each
// value lands under the name at the same position. A key missing from the table gives an empty
// object. The loop does not stop at the first match.
template <class T, std::size_t N>
QJsonObject named(const T& message, const Names (&table)[N], quint8 key, const char* tag)
{
    QJsonObject object;
    for (const Names& names : table) {
        if (names.key != key)
            continue;
        object.insert(QLatin1String(tag), QLatin1String(names.name));
        std::size_t i = 0;
        std::apply([&](const auto&... field) { ((object.insert(QLatin1String(names.fields[i++]), value(field))), ...); },
                   message.fields());
    }
    return object;
}

}  // namespace

// toHex gives two lower-case digits per byte with no separator, and toUpper raises them. An empty
// array gives an empty string.
QString HexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

// The lambda is instantiated for every alternative of the variant, so each op type needs kCode and
// fields().
QJsonObject ScreenOpToJson(const wire::ScreenOp& op)
{
    return std::visit([](const auto& o) { return named(o, kOps, o.kCode, "op"); }, op);
}

// Screen, Hello and Bye have no row in kEvents and give an empty object. Because of if constexpr
// they need no kType, but every other alternative does, along with fields().
QJsonObject EventToJson(const wire::Message& event)
{
    return std::visit(
        [](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, wire::Screen> || std::is_same_v<T, wire::Hello>
                          || std::is_same_v<T, wire::Bye>)
                return QJsonObject{};
            else
                return named(m, kEvents, m.kType, "type");
        },
        event);
}

// Entries keep catalogue order. "opens" appears only for entries that open another list, so
// readers must treat it as optional. The four properties are copied as a fixed array.
QJsonObject ListToJson(const ListDefinition& list)
{
    QJsonArray entries;
    for (const ListEntry& e : list.entries) {
        QJsonObject entry{{"text", e.text}};
        if (!e.opensList.isEmpty())
            entry.insert("opens", e.opensList);
        entries.append(entry);
    }
    return QJsonObject{{"name", list.name},
                       {"properties", QJsonArray{list.properties[0], list.properties[1],
                                                 list.properties[2], list.properties[3]}},
                       {"title", list.title},
                       {"entries", entries}};
}

// Writes one object per list, in the order lists() iterates them.
QJsonArray ListsToJson(const ListCatalog& lists)
{
    QJsonArray all;
    for (const auto& [name, list] : lists.lists())
        all.append(ListToJson(list));
    return all;
}

// Builds a snapshot of one handheld: display contents, devices, flags and printed paper. A
// button's "list" key is left out when empty. The message, numpad and list keys are always present
// and hold JSON null when nothing is open.
QJsonObject HandheldToJson(const Handheld& handheld)
{
    const HandheldDisplay& display = handheld.display;
    QJsonArray rows;
    for (const QString& row : display.rows())
        rows.append(row);
    QJsonArray texts;
    for (const DisplayText& t : display.texts())
        texts.append(QJsonObject{{"x", t.at.x()}, {"y", t.at.y()}, {"text", t.text}, {"bold", t.bold}});
    QJsonArray buttons;
    for (const TouchButton& b : display.buttons()) {
        QJsonObject button{{"code", b.code}, {"kind", b.kind}, {"caption", b.caption},
                           {"x", b.rect.x()}, {"y", b.rect.y()}, {"width", b.rect.width()},
                           {"height", b.rect.height()}};
        if (!b.list.isEmpty())
            button.insert("list", b.list);
        buttons.append(button);
    }
    const HandheldDevices& d = handheld.devices;
    QJsonObject state{
        {"oman", handheld.number},
        {"model", ModelName(handheld.model)},
        {"devices", QJsonObject{{"firmware", d.firmware}, {"ordercard", d.ordercardReader},
                                {"bluetooth", d.bluetooth}, {"card_reader", d.cardReader}}},
        {"title", display.title()},
        {"rows", rows},
        {"texts", texts},
        {"buttons", buttons},
        {"indicator", QJsonArray{display.indicator()[0], display.indicator()[1], display.indicator()[2]}},
        {"card_reader_on", handheld.cardReaderOn},
        {"ordercard_expected", handheld.ordercardExpected},
        {"paper", QJsonArray::fromStringList(handheld.paper.lines())},
    };
    // A default QJsonValue is null, so an absent message still writes the key.
    state.insert("message", handheld.message ? QJsonValue(QJsonObject{{"kind", handheld.message->kind},
                                                                      {"title", handheld.message->title},
                                                                      {"text", handheld.message->text}})
                                             : QJsonValue());
    state.insert("numpad", handheld.numpad ? QJsonValue(QJsonObject{{"mode", handheld.numpad->mode},
                                                                    {"prompt", handheld.numpad->prompt}})
                                           : QJsonValue());
    state.insert("list", handheld.list ? QJsonValue(handheld.list->name) : QJsonValue());
    return state;
}
