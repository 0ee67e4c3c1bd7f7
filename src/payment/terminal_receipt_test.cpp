#include "payment/terminal_receipt.h"

#include "payment/elpay_response.h"

#include <gtest/gtest.h>

namespace {

const QString kCut = QStringLiteral("<CUT>");

// Each empty field prints as one blank. The trailing eight blanks are the run that ends the
// receipt.
QStringList blanks(int n) { return QStringList(n, QStringLiteral(" ")); }

TEST(TerminalReceipt, ThreeLinesThenEightBlanksEndIt)
{
    const ElPayResponse r = ElPayResponse::parse("Fehlercode:0000\r\nDruckzeile1:EINS\r\nDruckzeile02:ZWEI\r\n"
                                                 "Druckzeile3:DREI\r\nDruckzeile12:NIE GEDRUCKT\r\n");
    EXPECT_EQ(TerminalReceiptLines(r, kCut), QStringList({"EINS", "ZWEI", "DREI"}) + blanks(8));
}

TEST(TerminalReceipt, PrefixesAreDroppedAndSlipsEndWithACut)
{
    const ElPayResponse r = ElPayResponse::parse("Fehlercode:0000\r\n"
                                                 "Druckzeile1:1;TEXT\r\nDruckzeile2:AB;TEXT\r\nDruckzeile3:TEXT\r\n"
                                                 "Druckzeile4:S;rest dropped\r\nDruckzeile5:ABC;TEXT\r\n");
    EXPECT_EQ(TerminalReceiptLines(r, kCut),
              QStringList({"TEXT", "TEXT", "TEXT"}) + blanks(5) + QStringList({kCut, "ABC;TEXT"}) + blanks(8));
}

TEST(TerminalReceipt, Line1IsNotLine10)
{
    const ElPayResponse r = ElPayResponse::parse("Fehlercode:0000\r\nDruckzeile10:ZEHN\r\nDruckzeile1:EINS\r\n");
    EXPECT_EQ(TerminalReceiptLines(r, kCut), QStringList({"EINS"}) + blanks(8));
}

TEST(TerminalReceipt, AGapOfSevenEmptyLinesGoesOn)
{
    const ElPayResponse r = ElPayResponse::parse("Fehlercode:0000\r\nDruckzeile1:A\r\nDruckzeile9:B\r\n");
    EXPECT_EQ(TerminalReceiptLines(r, kCut), QStringList({"A"}) + blanks(7) + QStringList({"B"}) + blanks(8));
}

}  // namespace
