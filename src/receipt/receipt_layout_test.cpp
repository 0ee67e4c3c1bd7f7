// Receipts laid out from a read model, against golden files in src/receipt/golden/ (printer codes
// as <NAME>, a form feed as <FF>). A deliberate layout change regenerates them: GW_UPDATE_GOLDEN=1.
#include "receipt/cash_receipt_test.h"
#include "receipt/receipt_layout.h"
#include "testsupport/golden_file.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

namespace {

const ReceiptCodes kCodes{"<DOPPELT_HOCH>", "<DOPPELT_BREIT>", "<DOPPELT_HOCH_BREIT>", "<AUS>", "<LOGO>", "<LOGO2>"};
ReceiptPrintOptions firstPrint() { return {kBooked.addSecs(60), false, false, false}; }

struct GoldenCase {
    const char* name;
    std::function<void(ReceiptRecord&, ReceiptPrintOptions&)> prepare;
};
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

QString readable(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines)
        out += QString(line).replace(u'\f', QStringLiteral("<FF>")) + u'\n';
    return out;
}

QStringList layOut(const std::function<void(ReceiptRecord&, ReceiptPrintOptions&)>& prepare)
{
    ReceiptRecord r = cashReceipt();
    ReceiptPrintOptions options = firstPrint();
    prepare(r, options);
    return LayOutReceipt(r, kCodes, options);
}

class ReceiptGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReceiptGolden, LaysOutExactlyTheGoldenLines)
{
    ExpectGoldenFile(QStringLiteral(GW_SOURCE_DIR "/src/receipt/golden/") + GetParam().name + ".txt",
                     readable(layOut(GetParam().prepare)));
}

void rollWithTextsAndChange(ReceiptRecord& r, ReceiptPrintOptions&)
{
    ReceiptSettings& s = r.settings;
    s.showGivenAndChange = s.showTableName = s.bigTotal = s.storedLogo = s.storedLogo2 = true;
    s.blankLinesBefore = 1;
    s.leftMargin = 2;
    r.tableName = "Stammtisch";
    r.headerTexts = {{"Gasthof Linde", 1}, {"Dorfstr. 1", 2}, {"Breit", 3}, {"<leer>", 2}, {"", 1}, {".", 0},
                     {"St.-Nr. 12/345", 0}};
    r.footerTexts = {{"Danke!", 1}, {"<LEER>", 0}, {"", 0}, {"Auf Wiedersehen", 0}};
}

void takeAwayWithOneVatKey(ReceiptRecord& r, ReceiptPrintOptions&)
{
    r.tisch = 0;
    r.positions.removeLast();
    r.betrag = r.payments[0].betrag = 2880;
    r.sums = {0, 2880, 0, 0};
    r.vat = {0, 460, 0, 0};
    r.bargegeben = r.barzurueck = 0;
}

// Narrow paper: article numbers, a discount, an info text, a total discount and a VAT-free line.
void narrowWithDiscountAndInfo(ReceiptRecord& r, ReceiptPrintOptions&)
{
    r.settings.receiptType = 6;
    r.settings.showArticleNumbers = r.settings.showDiscount = true;
    r.positions[0].rabatt = 100;
    r.positions[0].info = "ohne Pommes;;mit Salat";
    r.positions << ReceiptPosition{"P1", "Pfand", 30, 1, 150, 150, 0, 0, ""};
    r.betrag = r.payments[0].betrag = 4380;
    r.sums[0] = 150;
    r.rabatt = 100;
}

// An invoice on pages of 14 lines: article numbers, a title, margins, a hotel room.
void invoiceOnPages(ReceiptRecord& r, ReceiptPrintOptions&)
{
    ReceiptSettings& s = r.settings;
    s.receiptType = 2;
    s.showArticleNumbers = s.showTitle = true;
    s.pageLeft = 3;
    s.pageTop = 1;
    s.linesPerPage = 14;
    r.tisch = -205;
    r.sums[3] = 500;
    r.vat[3] = 45;
    r.rates[3] = 10.0f;
    r.positions << ReceiptPosition{"T1", "Tagesmenü", 10, 1, 500, 500, 0, 3, ""};
    r.betrag = r.payments[0].betrag = 4730;
}

// A short invoice for a customer (type 3) whose hospitality form starts on a page of its own.
void shortInvoiceWithHospitalityForm(ReceiptRecord& r, ReceiptPrintOptions& o)
{
    r.settings.receiptType = 3;
    r.settings.linesPerPage = 30;
    r.kdnr = 42;
    o.hospitalityForm = true;
}

// Vouchers redeemed, sold and foreign, outlays, and a mixed payment.
void vouchersOutlaysAndMixedPayment(ReceiptRecord& r, ReceiptPrintOptions&)
{
    r.sumgsin = 1000;
    r.redeemedVouchers = {"G-1001", "G-1002"};
    r.sumgsout = 2500;
    r.soldVouchers = {{"G-2001", 2500}};
    r.sumgsfremd = 500;
    r.sumauslagen = 320;
    r.outlays = {{"Zigaretten", 320}};
    r.payments = {{"BAR", 3000}, {"EC", 2550}};
}

// A customer on account with points, in a foreign currency as well, reprinted the same day.
void customerOnAccountWithBonus(ReceiptRecord& r, ReceiptPrintOptions& o)
{
    r.kdnr = 42;
    r.zahlart = "KDKTO";
    r.payments = {{"KDKTO", 4230}};
    r.customerBalance = -12550;
    r.bonusPoints = 42;
    r.bonusBalance = 1234;
    r.info = "Firma Huber\nGeburtstag";
    r.settings.showRemark = true;
    r.settings.foreignCurrency = "CHF";
    r.settings.exchangeRate = 0.9512;
    o.showCustomerBalance = true;
    o.reprint = true;
}

INSTANTIATE_TEST_SUITE_P(Receipts, ReceiptGolden,
                         ::testing::Values(GoldenCase{"roll_texts_given_change", rollWithTextsAndChange},
                                           GoldenCase{"roll_one_vat_key", takeAwayWithOneVatKey},
                                           GoldenCase{"narrow_discount_info", narrowWithDiscountAndInfo},
                                           GoldenCase{"invoice_pages", invoiceOnPages},
                                           GoldenCase{"short_invoice_hospitality", shortInvoiceWithHospitalityForm},
                                           GoldenCase{"vouchers_outlays_mixed", vouchersOutlaysAndMixedPayment},
                                           GoldenCase{"customer_account_bonus", customerOnAccountWithBonus}),
                         [](const auto& info) { return std::string(info.param.name); });

// Types that print as another: 5 as the roll, 1 and 3 without a customer as 2 and 4.
TEST(ReceiptTypes, PrintAsTheTypeTheyStandFor)
{
    const struct {
        int type;
        int printsAs;
    } cases[] = {{5, 0}, {1, 2}, {3, 4}, {9, 0}};
    for (const auto& c : cases) {
        const auto withType = [](int type) {
            return layOut([type](ReceiptRecord& r, ReceiptPrintOptions&) { r.settings.receiptType = type; });
        };
        EXPECT_EQ(withType(c.type), withType(c.printsAs)) << "bontyp " << c.type;
    }
}

TEST(ReceiptPayments, EachKindHasItsLine)
{
    const struct {
        const char* zahlart;
        const char* line;  // nullptr: no payment line
    } cases[] = {{"KARTE", "Zahlung mit Karte"}, {"GIRO", "Zahlung mit girocard"}, {"HS3", "Buchung auf Zimmer"},
                 {"XYZ", nullptr}};
    for (const auto& c : cases) {
        const QStringList lines = layOut([&](ReceiptRecord& r, ReceiptPrintOptions&) { r.payments = {{c.zahlart, 4230}}; });
        const QStringList payment = lines.filter(QRegularExpression("^(Zahlung|Buchung|BAR-)"));
        EXPECT_EQ(payment, c.line ? QStringList{c.line} : QStringList{}) << c.zahlart;
    }
}

// The balance on account is shown only on the day of the booking; a reprint is marked only when
// the caller says so, not by the date (a receipt booked before midnight and printed after it).
TEST(ReceiptPrintMoment, BalanceOnlyOnTheBookingDayAndReprintByTheCaller)
{
    const auto print = [](QDateTime at, bool reprint) {
        return layOut([&](ReceiptRecord& r, ReceiptPrintOptions& o) {
            r.bookedAt = QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59));
            r.kdnr = 42;
            r.payments = {{"KDKTO", 4230}};
            r.customerBalance = -4230;
            o.showCustomerBalance = true;
            o.printedAt = at;
            o.reprint = reprint;
        });
    };
    const QStringList afterMidnight = print(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 5)), false);
    EXPECT_TRUE(afterMidnight.filter("Nachdruck").isEmpty());
    EXPECT_TRUE(afterMidnight.filter("Aktueller Saldo").isEmpty());

    const QStringList sameDay = print(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)), true);
    EXPECT_EQ(sameDay.filter("Nachdruck"), QStringList{"Nachdruck 05.03.2024 23:59"});
    EXPECT_EQ(sameDay.filter("Aktueller Saldo").size(), 1);
}

}  // namespace
