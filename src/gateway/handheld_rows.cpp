/*
 * Holds the eight handheld rows and the status text, and emits a signal for each change so views
 * can redraw. The setters change the state first and then emit, so a listener reads the new
 * values. Rows are addressed by number 1..8, and mutableRow turns that number into an array index.
 */
#include "gateway/handheld_rows.h"

HandheldRows::HandheldRows(QObject* parent) : QObject(parent) {}

// Rows are numbered from 1. at() throws std::out_of_range for 0 or for numbers above kRows.
const HandheldRows::Row& HandheldRows::row(int number) const { return rows_.at(size_t(number - 1)); }

HandheldRows::Row& HandheldRows::mutableRow(int number) { return rows_.at(size_t(number - 1)); }

// QStringList::value gives an empty string for index -1 or any index outside the list.
QString HandheldRows::waiterText(int number) const { return waiterChoices_.value(row(number).waiterIndex); }

void HandheldRows::setWaiterChoices(const QStringList& choices)
{
    waiterChoices_ = choices;
    for (Row& r : rows_)
        r.waiterIndex = choices.isEmpty() ? -1 : 0;
    emit waiterChoicesChanged();
    // Signals go out for every row, changed or not, so every view picks up the new list.
    for (int n = 1; n <= kRows; ++n) {
        emit rowChanged(n);
        emit waiterSelected(n);
    }
}

void HandheldRows::selectWaiter(int number, int index)
{
    Row& r = mutableRow(number);
    // Any index outside the list becomes -1, so the equality check below also catches repeated
    // invalid picks.
    const int chosen = index >= 0 && index < waiterChoices_.size() ? index : -1;
    // If nothing changed, no signal is emitted.
    if (r.waiterIndex == chosen)
        return;
    r.waiterIndex = chosen;
    emit rowChanged(number);
    emit waiterSelected(number);
}

void HandheldRows::setBeltPrinter(int number, bool ticked)
{
    Row& r = mutableRow(number);
    if (r.beltPrinter == ticked)
        return;
    r.beltPrinter = ticked;
    emit rowChanged(number);
}

void HandheldRows::setNumberLabel(int number, const QString& text)
{
    // Unlike the other setters, the label and pad setters emit even when the text is unchanged.
    mutableRow(number).numberLabel = text;
    emit rowChanged(number);
}

void HandheldRows::setPadText(int number, const QString& text)
{
    mutableRow(number).padText = text;
    emit rowChanged(number);
}

void HandheldRows::setStatusText(const QString& text)
{
    statusText_ = text;
    emit statusTextChanged(text);
}
