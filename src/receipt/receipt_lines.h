#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The lines of one receipt as they are laid out. Text lines get the left margin; on page types a
// full page is closed with a form feed and the next one starts with the page header
// ("Rechnung <nr>,  Seite <n>") and the top margin.
class ReceiptLines {
public:
    struct Pages {
        bool paged = false;
        int linesPerPage = 0;  // below 1: one endless page
        int topMargin = 0;     // blank lines at the top of every page
        qint32 bunr = 0;
    };

    ReceiptLines(QString margin, Pages pages);

    // A text line behind the margin.
    void add(const QString& text);
    // A line as it stands: printer codes alone, or header texts that carry their own codes.
    void addRaw(const QString& line);
    void addBlank(int count = 1);
    // Blank lines up to the end of the current page (page types with a page length only).
    void fillPage();

    const QString& margin() const { return margin_; }
    QStringList take() { return std::move(lines_); }

private:
    void startPage();
    void append(const QString& line);

    QString margin_;
    Pages pages_;
    QStringList lines_;
    int onPage_ = 0;
    int page_ = 1;
};
