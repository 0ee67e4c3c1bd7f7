#pragma once
#include "preview/ticket_preview.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>

// Reads ESC/POS bytes as a receipt printer would print them: text in the selected character table
// (ESC t; PC858 until one is chosen), sizes and styles (ESC !, GS !, ESC E, ESC -, ESC M, ESC r),
// alignment (ESC a), line feeds (LF, ESC d), lines that run past the paper width wrapped. Cuts,
// drawer kicks, stored logos, form feeds, barcodes and images become markers. Commands it does not
// know are skipped with their command byte, and a command cut off at the end of the input ends
// the reading: nothing it is given can make it read past its input.
class EscPosReader {
public:
    enum class TextBytes {
        PrinterTable,  // what goes to the printer: the character table chosen by ESC t
        Ansi,          // print archives: text in Windows-1252, whatever ESC t says
    };

    explicit EscPosReader(TextBytes textBytes = TextBytes::PrinterTable, int paperDots = kReceiptPaperDots);

    void read(QByteArrayView bytes);
    // The line end of an archive line. A line that held only a drawer kick, cut or logo ends
    // without a blank line, as those lines go to the printer without their line end.
    void endArchiveLine();
    // The preview so far; blank lines at the very end (paper for the next printout) left out.
    TicketPreview finish();

private:
    qsizetype readEscape(QByteArrayView in, qsizetype at);
    qsizetype readGroupSeparator(QByteArrayView in, qsizetype at);
    qsizetype readFileSeparator(QByteArrayView in, qsizetype at);
    qsizetype readBarcode(QByteArrayView in, qsizetype at);
    qsizetype imageMarker(QByteArrayView in, qsizetype at, qsizetype used);

    void addText(char byte);
    void setStyle(const PreviewStyle& style);
    void selectTable(int table);
    void flushText();
    void lineFeed();
    void marker(const QString& text);
    void reset();

    TextBytes textBytes_;
    TicketPreview preview_;
    PreviewLine line_;
    PreviewStyle style_;
    PreviewLine::Align align_ = PreviewLine::Align::Left;
    QByteArray pending_;  // text bytes in style_ not yet decoded
    int lineDots_ = 0;
    bool markerOnLine_ = false;
    QStringDecoder decoder_;
};

// The preview of a file's content: an archive when it ends in its check line, else raw bytes.
TicketPreview PreviewOfPrintout(QByteArrayView content, int paperDots = kReceiptPaperDots);
