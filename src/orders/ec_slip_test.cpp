// The EC direct-debit slip: what the guest signs, the card masked, and every line on the paper.
#include "orders/belt_printer.h"
#include "orders/ec_slip.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kAt(QDate(2024, 3, 5), QTime(18, 15, 30));
const EcDebit kDebit{"70050000", "1234567890", "6726000012345678901", "12/27", 4230};

TEST(EcSlip, ShopLinesMomentDebitAndTheAuthorisationToSign)
{
    const QStringList lines = EcSlipLines({"Gasthof Linde", "", "Dorfstr. 1", "  ", "Tel. 08031 12345"}, kAt, kDebit);
    EXPECT_EQ(lines.mid(0, 15), (QStringList{"Gasthof Linde", "Dorfstr. 1", "Tel. 08031 12345", " ", "05.03.2024  18:15",
                                             " ", "ZAHLUNG mit EC-KARTE", "    Lastschrift", " ", "Betrag....: 42,30", " ",
                                             "BLZ.......: 70050000", "Konto.....: 1234567890",
                                             "Karte.....: 672600*********8901", "gültig bis: 12/27"}));
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"__________________________", "Unterschrift"}));
    EXPECT_TRUE(lines.join('\n').indexOf("0012345678") < 0) << "the card number stays masked";
}

// The authorisation's lines are wider than the paper: each is wrapped, none is cut.
TEST(EcSlip, EveryLineFitsThePaperWhenFramed)
{
    qsizetype words = 0;
    qsizetype printedWords = 0;
    for (const QString& line : EcSlipLines({}, kAt, kDebit)) {
        words += line.split(u' ', Qt::SkipEmptyParts).size();
        for (const QByteArray& command : BeltPrinter::LineCommands(line)) {
            EXPECT_LE(quint8(command[3]), BeltPrinter::kLineWidth + 1);
            printedWords += QString::fromLatin1(command.mid(4).chopped(1)).split(u' ', Qt::SkipEmptyParts).size();
        }
    }
    EXPECT_EQ(printedWords, words);
}

}  // namespace
