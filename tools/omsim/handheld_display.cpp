/*
 * Keeps a model of what one handheld's display shows, built from drawing operations. setWindow and
 * setPos place two cursors relative to the current window: a text cursor on 6×8-pixel cells and a
 * button cursor on 8×16-pixel cells. addText and addTouchButton append items and advance their own
 * cursor, and clearWindow drops what lies in the window. rows() and the button lookups read the
 * state back for the widgets and for tests.
 */
#include "handheld_display.h"

#include <algorithm>

// Moving the window resets both cursors to its top left but removes nothing.
void HandheldDisplay::setWindow(QRect window)
{
    window_ = window;
    cursor_ = buttonCursor_ = window.topLeft();
    lineStartX_ = window.left();
}

void HandheldDisplay::clearWindow()
{
    // A text goes only if its first pixel lies in the window, while a button goes if it overlaps
    // the window at all. The title is cleared only when the window starts above y 16 and reaches y
    // 15. A window at y 20 keeps it; the full 160×160 window drops it.
    texts_.removeIf([&](const DisplayText& t) { return window_.contains(t.at); });
    buttons_.removeIf([&](const TouchButton& b) { return window_.intersects(b.rect); });
    if (window_.top() < kTitleHeight && window_.bottom() >= kTitleHeight - 1)
        title_.clear();
    cursor_ = buttonCursor_ = window_.topLeft();
    lineStartX_ = window_.left();
}

void HandheldDisplay::setPos(qint32 column, qint32 row)
{
    // The same column and row land on different pixels for texts and buttons: SetPos{18, 0} puts
    // text at x 108 but buttons at x 144.
    cursor_ = window_.topLeft() + QPoint(column * kTextCellWidth, row * kTextCellHeight);
    lineStartX_ = cursor_.x();
    buttonCursor_ = window_.topLeft() + QPoint(column * kButtonCellWidth, row * kButtonCellHeight);
}

void HandheldDisplay::addText(const QString& text)
{
    // CR starts a new line at the column of the last SetPos; LF is not a line break of the station.
    const QStringList lines = text.split(u'\r');
    // For "a\rb", "b" starts 8 pixels lower at lineStartX_. An empty segment, as in "\r\r", only
    // moves the cursor down.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor_ = {lineStartX_, cursor_.y() + kTextCellHeight};
        const QString& line = lines[i];
        if (line.isEmpty())
            continue;
        // What is written over a text replaces it, as on a character display.
        texts_.removeIf([&](const DisplayText& t) { return t.at == cursor_; });
        texts_.append({cursor_, line, bold_});
        cursor_.rx() += int(line.size()) * kTextCellWidth;
    }
}

// The first button after endButtons clears all buttons, even those outside the window. The width
// is the caption's characters times 6 plus 6 pixels, rounded up to whole 8-pixel cells.
// "Kassieren" gives 60 px, so 64; "+" gives 12 px, so 16.
void HandheldDisplay::addTouchButton(qint32 code, qint32 kind, const QString& list, const QString& caption)
{
    // One button block (up to EndButtons) is the handheld's whole set of buttons.
    if (!buttonSetOpen_)
        buttons_.clear();
    buttonSetOpen_ = true;
    const int pixels = int(caption.size()) * kTextCellWidth + kTextCellWidth;
    const int cells = std::max(1, (pixels + kButtonCellWidth - 1) / kButtonCellWidth);
    const QRect rect(buttonCursor_, QSize(cells * kButtonCellWidth, kButtonCellHeight));
    // A new button at the same top left replaces the older one.
    buttons_.removeIf([&](const TouchButton& b) { return b.rect.topLeft() == rect.topLeft(); });
    buttons_.append({rect, code, kind, list, caption});
    buttonCursor_.rx() += rect.width();
}

QStringList HandheldDisplay::rows() const
{
    // 26 columns by 20 rows. Texts are painted in the order they were added, so later ones win.
    // Characters past column 25 are dropped, and those left of column 0 still advance the column.
    QStringList rows(kRows, QString(kColumns, u' '));
    for (const DisplayText& t : texts_) {
        // A window off the grid puts its texts between two rows: they count for the upper one.
        const int row = t.at.y() / kTextCellHeight;
        if (t.at.y() < 0 || row >= kRows)
            continue;
        int column = t.at.x() / kTextCellWidth;
        for (QChar c : t.text) {
            if (column >= 0 && column < kColumns)
                rows[row][column] = c;
            ++column;
        }
    }
    for (QString& row : rows) {
        while (row.endsWith(u' '))
            row.chop(1);
    }
    // Blank rows between written ones stay as empty strings; only trailing ones go.
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

const TouchButton* HandheldDisplay::buttonAt(QPoint pixel) const
{
    // Searching from the back makes the last added button win where rectangles overlap.
    for (auto it = buttons_.crbegin(); it != buttons_.crend(); ++it)
        if (it->rect.contains(pixel))
            return &*it;
    return nullptr;
}

const TouchButton* HandheldDisplay::buttonWithCode(qint32 code) const
{
    const auto it = std::find_if(buttons_.cbegin(), buttons_.cend(),
                                 [&](const TouchButton& b) { return b.code == code; });
    return it == buttons_.cend() ? nullptr : &*it;
}

const TouchButton* HandheldDisplay::buttonWithCaption(const QString& caption) const
{
    // A caption matches exactly, after trimming both sides, or when the stored caption's control
    // characters, shown as arrows, equal the untrimmed query.
    const auto matches = [&](const TouchButton& b) {
        return b.caption == caption || b.caption.trimmed() == caption.trimmed()
            || shownCaption(b.caption) == caption;
    };
    const auto it = std::find_if(buttons_.cbegin(), buttons_.cend(), matches);
    return it == buttons_.cend() ? nullptr : &*it;
}

QString HandheldDisplay::shownCaption(const QString& caption)
{
    QString shown = caption;
    shown.replace(QChar(24), QChar(0x2191));
    shown.replace(QChar(25), QChar(0x2193));
    return shown;
}
