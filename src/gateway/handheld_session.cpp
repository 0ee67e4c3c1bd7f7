/*
 * Keeps one session per logged-on handheld in the fixed slots of the session table. slotFor gives
 * a new handheld the next unused slot and makes that slot's row match it. FindSession finds an
 * existing handheld's slot. NumpadPurposeText gives the word shown for each numpad purpose.
 */
#include "gateway/handheld_session.h"

QString NumpadPurposeText(NumpadPurpose purpose)
{
    switch (purpose) {
    case NumpadPurpose::Table: return QStringLiteral("TISCH");
    case NumpadPurpose::Checkout: return QStringLiteral("KASSIEREN");
    case NumpadPurpose::Plu: return QStringLiteral("PLU");
    case NumpadPurpose::None: break;
    }
    return {};
}

int HandheldSessions::FindSession(qint32 h) const
{
    // Stops at 1 because slot 0 keeps its default handheld number 0, so including it would report
    // handheld 0 as logged on in slot 0.
    for (int slot = assigned_; slot >= 1; --slot) {
        if (slots_[size_t(slot)].handheld == h)
            return slot;
    }
    return 0;
}

int HandheldSessions::slotFor(qint32 h)
{
    if (const int slot = FindSession(h))
        return slot;
    // Slot 0 stands for "none", so once all eight are taken a ninth handheld gets 0.
    if (assigned_ >= kSlots)
        return 0;
    ++assigned_;
    slots_[size_t(assigned_)] = HandheldSession{};
    slots_[size_t(assigned_)].handheld = h;
    slots_[size_t(assigned_)].row = assigned_;
    return assigned_;
}
