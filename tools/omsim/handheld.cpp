/*
 * Maps handheld model names in both directions and applies one screen frame's operations to a
 * handheld. Handheld::apply visits each wire operation in order. Display operations go to the
 * HandheldDisplay, and dialog operations set the list, numpad or message. List-definition,
 * menu-card and key-code operations go to the shared StationStore, and raw bytes are parsed into
 * reader and printer commands. Whatever the frame changed beyond the display is gathered in
 * ScreenEffects for the caller to report.
 */
#include "handheld.h"

namespace {

// Both lookups use this one table, so names and models stay consistent in both directions.
constexpr std::pair<HandheldModel, const char*> kModelNames[] = {
    {HandheldModel::Max, "MAX"}, {HandheldModel::Don, "DON"}, {HandheldModel::Leo, "LEO"}};

// Combines the lambdas below into a single visitor for std::visit.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// True only when all three fields match Indicator::Ready(); any other indicator setting counts as
// a beep.
bool isDefaultIndicator(const wire::SetIndicator& op)
{
    constexpr Indicator kReady = Indicator::Ready();
    return op.signal == kReady.signal && op.level == kReady.level && op.handheld == kReady.handheld;
}

}  // namespace

QString ModelName(HandheldModel model)
{
    for (const auto& [m, name] : kModelNames)
        if (m == model)
            return QLatin1String(name);
    // A model missing from the table gives an empty name.
    return {};
}

std::optional<HandheldModel> ModelFromName(const QString& name)
{
    // The match ignores case, so "leo" and "LEO" both give Leo; unknown names give nullopt.
    for (const auto& [m, known] : kModelNames)
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return m;
    return std::nullopt;
}

ScreenEffects Handheld::apply(const QList<wire::ScreenOp>& ops, StationStore& store)
{
    ScreenEffects effects;
    // Each raw command first updates the reader state or the effects. It is then passed to the
    // belt paper as well, including unknown ones.
    const auto raw = [&](const QByteArray& bytes) {
        const RawCommand command = ParseRawCommand(bytes);
        switch (command.kind) {
        case RawCommand::ReaderOn:
        case RawCommand::ReaderOff:
            cardReaderOn = command.kind == RawCommand::ReaderOn;
            effects.readerSwitched = true;
            break;
        case RawCommand::PrinterLine: effects.paperLines.append(command.line); break;
        // The end of a print job adds BeltPaper::tearOff()'s line to the reported paper lines.
        case RawCommand::PrinterEnd: effects.paperLines.append(BeltPaper::tearOff()); break;
        case RawCommand::Unknown: effects.unknownRaw.append(bytes); break;
        case RawCommand::PrinterStart:
        case RawCommand::PrinterSetting: break;
        }
        paper.apply(command);
    };
    const Overloaded visitor{
        [&](const wire::SetWindow& op) { display.setWindow(QRect(op.x, op.y, op.width, op.height)); },
        [&](const wire::ClearWindow&) { display.clearWindow(); },
        [&](const wire::SetFont& op) { display.setFont(op.style); },
        [&](const wire::SetPos& op) { display.setPos(op.column, op.row); },
        [&](const wire::AddText& op) {
            // The list catalog gets the first claim on the text; the text is shown on the display
            // only when addText returns false.
            if (!store.lists.addText(op.text))
                display.addText(op.text);
        },
        [&](const wire::SetTitle& op) { display.setTitle(op.text); },
        [&](const wire::AddTouchButton& op) {
            display.addTouchButton(op.code, op.kind, op.list, op.caption);
        },
        [&](const wire::EndButtons&) { display.endButtons(); },
        [&](const wire::SetIndicator& op) {
            display.setIndicator(op.signal, op.level, op.handheld);
            // The beep flag accumulates over the frame: one non-default indicator sets it, and
            // later default ones do not clear it.
            effects.beep = effects.beep || !isDefaultIndicator(op);
        },
        [&](const wire::OpenList& op) { list = ShownList{op.list, op.emptyText}; },
        [&](const wire::OpenNumpad& op) { numpad = ShownNumpad{op.mode, op.prompt}; },
        [&](const wire::ShowMessage& op) { message = MessageBox{op.kind, op.title, op.text}; },
        [&](const wire::ExpectCard&) { ordercardExpected = true; },
        [&](const wire::SendRaw& op) { raw(op.bytes); },
        [&](const wire::BeginListDefinitions&) {
            // Either a new definitions block or a single list marks the frame as having defined
            // lists.
            store.lists.beginDefinitions();
            effects.listsDefined = true;
        },
        [&](const wire::BeginList& op) {
            store.lists.beginList(op.name);
            effects.listsDefined = true;
        },
        [&](const wire::SetListProperties& op) { store.lists.setProperties(op.reserved1, op.reserved2, op.reserved3, op.flags); },
        [&](const wire::EndList&) { store.lists.endList(); },
        [&](const wire::SendMenuCard& op) {
            store.menuCard = op.block;
            effects.menuCardReceived = true;
        },
        [&](const wire::SendKeyCodes& op) {
            store.keyCodes = op.table;
            effects.keyCodesReceived = true;
        },
        // No visible effect on the simulated handheld.
        [&](const wire::EndTextBlock&) {}, [&](const wire::EndTitleBlock&) {},
        [&](const wire::SetOption&) {}, [&](const wire::Operation70&) {},
        [&](const wire::Operation195&) {},
    };
    // Operations are applied in frame order, because positions, windows and list definitions set
    // by earlier ones govern later ones.
    for (const wire::ScreenOp& op : ops)
        std::visit(visitor, op);
    // A screen never leaves a list definition open for the next screen's texts.
    if (store.lists.isDefining())
        store.lists.endList();
    return effects;
}
