#pragma once
#include <QList>
#include <QString>

// What a receipt printer would put on paper for a printout: lines of styled text and the events
// that print nothing (cut, drawer kick, logo). Read from ESC/POS bytes (escpos_reader.h) and shown
// as text (below) or drawn as a picture (gwoman-ticketview).

// Print width of 80 mm receipt paper at 180 dpi (Epson TM and compatibles, 42 columns of font A).
inline constexpr int kReceiptPaperDots = 512;
// Character cells of the two ESC/POS fonts, in dots at size 1.
inline constexpr int kFontACellWidth = 12;
inline constexpr int kFontBCellWidth = 9;
inline constexpr int kFontACellHeight = 24;
inline constexpr int kFontBCellHeight = 17;

struct PreviewStyle {
    int width = 1;   // character width multiple, 1..8
    int height = 1;  // character height multiple, 1..8
    bool bold = false;
    bool underline = false;
    bool smallFont = false;  // font B, the narrow one
    bool red = false;        // second colour

    int cellWidth() const { return (smallFont ? kFontBCellWidth : kFontACellWidth) * width; }
    int cellHeight() const { return (smallFont ? kFontBCellHeight : kFontACellHeight) * height; }
    bool operator==(const PreviewStyle&) const = default;
};

struct PreviewRun {
    QString text;
    PreviewStyle style;
};

struct PreviewLine {
    enum class Align { Left, Center, Right };

    QList<PreviewRun> runs;  // none: a blank line, or a marker
    QString marker;          // not empty: an event on paper that prints no text ("Teilschnitt", ...)
    Align align = Align::Left;
    int feedHeight = 1;      // blank line: the height multiple it was fed in

    int widthDots() const;
};

struct TicketPreview {
    QList<PreviewLine> lines;
    int paperDots = kReceiptPaperDots;
};

// One text line per printed line: size and style changes as tags ("<W2 H2>Tisch 12", "<normal>"),
// events as "[Teilschnitt]", centred and right-aligned lines indented as on paper (in columns of
// font A). Ends with a line end.
QString PreviewText(const TicketPreview& preview);
