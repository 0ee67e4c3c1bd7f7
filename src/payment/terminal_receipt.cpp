#include "payment/terminal_receipt.h"

#include "payment/elpay_response.h"

namespace {

constexpr int kLastLine = 120;
constexpr int kEmptyLinesThatEnd = 8;
constexpr int kBlankLinesBeforeCut = 5;
const QString kBlank = QStringLiteral(" ");

QString receiptLine(const ElPayResponse& response, int n)
{
    QString text = response.field(QStringLiteral("Druckzeile%1").arg(n));
    if (text.isEmpty() && n < 10)
        text = response.field(QStringLiteral("Druckzeile0%1").arg(n));
    return text;
}

}  // namespace

QStringList TerminalReceiptLines(const ElPayResponse& response, const QString& cutCode)
{
    QStringList out;
    int emptyInARow = 0;
    for (int n = 1; n <= kLastLine; ++n) {
        const QString text = receiptLine(response, n);
        if (text.isEmpty()) {
            out << kBlank;
            // The eight blanks that end the receipt are still appended. A run of seven is kept
            // when a later line follows it.
            if (++emptyInARow == kEmptyLinesThatEnd)
                break;
            continue;
        }
        emptyInARow = 0;
        // The rest of an "S;" line is dropped.
        if (text.startsWith(QStringLiteral("S;"))) {
            for (int i = 0; i < kBlankLinesBeforeCut; ++i)
                out << kBlank;
            out << cutCode;
        } else if (text.size() > 1 && text[1] == u';') {
            out << text.mid(2);
        } else if (text.size() > 2 && text[2] == u';') {
            out << text.mid(3);
        } else {
            out << text;
        }
    }
    return out;
}
