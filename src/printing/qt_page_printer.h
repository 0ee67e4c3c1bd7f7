#pragma once
#include "printing/page_printer.h"

#include <QImage>
#include <QList>

class OperatorPort;
class PageSheets;
class PrinterCodeTable;

// Rendered pages for OS print queues whose printer is no receipt printer, drawn with QPrinter and
// QPainter: the page font from the codes FONT, FONTSIZE and FONTBOLD (default Lucida Console, or the
// system's fixed-pitch font where that is missing), 76 lines a page, form feeds as new pages,
// "#BARCODE:" lines as Code 39 bars, "#FONT:" and "#IMAGE:" lines; drawer kicks, logos, the cut and
// size codes print nothing. Progress goes to the operator port line by line; a failure is shown
// there too, and returned.
//
// Pages need a QGuiApplication (fonts, the print system). Under a plain QCoreApplication
// (gwoman --headless) every print fails with a message that says so.
class QtPagePrinter final : public PagePrinter {
public:
    static constexpr int kLinesPerPage = 76;

    QtPagePrinter(const PrinterCodeTable& codes, OperatorPort& operatorPort)
        : codes_(codes), operator_(operatorPort)
    {
    }

    PrintResult printPages(const QString& queue, const PrintJob& job) override;
    // The same pages into a PDF file (A4) instead of a queue.
    PrintResult printPdf(const QString& filePath, const PrintJob& job);
    // The same pages as pictures of A4 sheets at `dotsPerInch` (previews; tests that look at bars).
    // Empty without a QGuiApplication.
    QList<QImage> printImages(const PrintJob& job, int dotsPerInch);

private:
    PrintResult print(PageSheets& sheets, const QString& printerName, const PrintJob& job);
    PrintResult fail(const QString& printerName, const QString& reason);

    const PrinterCodeTable& codes_;
    OperatorPort& operator_;
};
