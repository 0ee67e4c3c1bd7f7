/*
 * Decides from an upper-cased queue name whether a queue is a receipt printer. forceEpson wins
 * outright; otherwise a pair of name parts is checked, then a fixed list of substrings, each
 * matched anywhere in the name.
 */
#include "printing/receipt_printer_family.h"

#include <QStringList>

bool IsReceiptPrinter(const QString& deviceName, bool forceEpson)
{
    if (forceEpson)
        return true;
    const QString name = deviceName.toUpper();
    if (name.contains(u"EPSON") && (name.contains(u"TM") || name.contains(u"ADVANCED")))
        return true;
    static const QStringList families = {u"EPSON BA-T"_qs, u"RECEIPT"_qs,  u"METAPACE T-"_qs, u"CITIZEN CT-"_qs,
                                         u"CMP-30"_qs,     u"PRT100"_qs,   u"BIXOLON"_qs};
    for (const QString& family : families) {
        if (name.contains(family))
            return true;
    }
    return false;
}
