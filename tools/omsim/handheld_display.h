#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// What one handheld's 160×160 display shows, built from the drawing operations of the screen
// frames. Geometry (see docs/omsim.md): texts sit on a grid of 6×8-pixel cells, touch buttons on a
// grid of 8×16-pixel cells, both counted from the top left of the current window; the title is the
// top line of 16 pixels.
struct DisplayText {
    QPoint at;  // pixel of the top left of the first character
    QString text;
    bool bold = false;
    bool operator==(const DisplayText&) const = default;
};

struct TouchButton {
    QRect rect;  // pixels
    qint32 code = 0;
    qint32 kind = 0;  // 8 fires the touch event, 4 opens `list` on the handheld
    QString list;
    QString caption;
    bool opensList() const { return kind == 4; }
    bool operator==(const TouchButton&) const = default;
};

struct MessageBox {
    qint32 kind = 0;
    QString title;
    QString text;
};

class HandheldDisplay {
public:
    static constexpr int kSize = 160;
    static constexpr int kTextCellWidth = 6;
    static constexpr int kTextCellHeight = 8;
    static constexpr int kButtonCellWidth = 8;
    static constexpr int kButtonCellHeight = 16;
    static constexpr int kTitleHeight = 16;
    static constexpr int kColumns = kSize / kTextCellWidth;
    static constexpr int kRows = kSize / kTextCellHeight;

    void setWindow(QRect window);
    void clearWindow();
    void setFont(qint32 style) { bold_ = style == 1; }
    void setPos(qint32 column, qint32 row);
    void addText(const QString& text);
    void setTitle(const QString& text) { title_ = text; }
    void addTouchButton(qint32 code, qint32 kind, const QString& list, const QString& caption);
    void endButtons() { buttonSetOpen_ = false; }
    void setIndicator(qint32 a, qint32 b, qint32 c) { indicator_ = {a, b, c}; }

    const QList<DisplayText>& texts() const { return texts_; }
    const QList<TouchButton>& buttons() const { return buttons_; }
    const QString& title() const { return title_; }
    QRect window() const { return window_; }
    const QList<qint32>& indicator() const { return indicator_; }
    // The texts as rows of 26 characters, blank where nothing is written and without trailing
    // blanks, down to the last written row; for dumps and tests.
    QStringList rows() const;

    // The button under a display pixel, or null.
    const TouchButton* buttonAt(QPoint pixel) const;
    const TouchButton* buttonWithCode(qint32 code) const;
    const TouchButton* buttonWithCaption(const QString& caption) const;

    // Caption with the control characters 24 and 25 shown as the arrows they stand for.
    static QString shownCaption(const QString& caption);

private:
    QRect window_{0, 0, kSize, kSize};
    QPoint cursor_;
    int lineStartX_ = 0;
    QPoint buttonCursor_;
    bool bold_ = false;
    bool buttonSetOpen_ = false;
    QString title_;
    QList<DisplayText> texts_;
    QList<TouchButton> buttons_;
    QList<qint32> indicator_{255, 255, 0};
};
