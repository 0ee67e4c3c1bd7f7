// The belt receipt laid out from a read model, against golden files in src/receipt/golden/
// (belt_*.txt); GW_UPDATE_GOLDEN=1 rewrites them after a deliberate change.
#include "receipt/belt_receipt_layout.h"
#include "receipt/cash_receipt_test.h"
#include "testsupport/golden_file.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

namespace {

// The till's cash receipt with a name longer than the belt's column and a rate for key 3.
ReceiptRecord beltCashReceipt()
{
    ReceiptRecord r = cashReceipt();
    r.positions[0].artbez = "Schnitzel Wiener Art";
    r.rates[3] = 10.0f;
    return r;
}

using Prepare = std::function<void(ReceiptRecord&, ReceiptPrintOptions&)>;

QStringList layOut(const Prepare& prepare)
{
    ReceiptRecord r = beltCashReceipt();
    ReceiptPrintOptions options{kBooked.addSecs(60), false, false, false};
    prepare(r, options);
    return LayOutBeltReceipt(r, options);
}

struct BeltCase {
    const char* name;
    Prepare prepare;
};
void PrintTo(const BeltCase& c, std::ostream* os) { *os << c.name; }

class BeltGolden : public ::testing::TestWithParam<BeltCase> {};

TEST_P(BeltGolden, LaysOutExactlyTheGoldenLinesNoneWiderThanThePaper)
{
    const QStringList lines = layOut(GetParam().prepare);
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 29) << line.toStdString();
        EXPECT_FALSE(line.isEmpty()) << "an empty line would not feed";
    }
    ExpectGoldenFile(QStringLiteral(GW_SOURCE_DIR "/src/receipt/golden/belt_") + GetParam().name + ".txt",
                     lines.join(u'\n') + u'\n');
}

// Header texts as on the till (first character already gone in the record; "." and "<LEER>" blank,
// empty ones left out) but without their sizes; a long text wrapped; time and waiter shown; the
// cash given and returned.
void textsTimeAndWaiter(ReceiptRecord& r, ReceiptPrintOptions&)
{
    ReceiptSettings& s = r.settings;
    s.showTime = s.showWaiter = s.showTableName = s.showGivenAndChange = true;
    r.tableName = "Stammtisch";
    r.headerTexts = {{"Gasthof Linde", 1}, {"<leer>", 2}, {"", 0}, {"Dorfstraße 1, 83022 Rosenheim am Inn", 0}};
    r.footerTexts = {{"Danke!", 0}, {".", 0}, {"Auf Wiedersehen", 0}};
}

// A customer on account: the address block, the balance the booking left, points earned; a card
// payment's long wording and an article number that pushes the name out.
void customerOnAccount(ReceiptRecord& r, ReceiptPrintOptions& o)
{
    r.kdnr = 42;
    r.customer = ReceiptCustomer{"Hans Huber", "Huber Bau GmbH", "Am Hang 3", "83022 Rosenheim"};
    r.zahlart = "KDKTO";
    r.payments = {{"KDKTO", 4230}};
    r.customerBalance = -12550;
    r.bonusPoints = 42;
    r.bonusBalance = 1234;
    r.settings.showArticleNumbers = true;
    o.showCustomerBalance = true;
}

// Every VAT key (3 prints "d", 0 "c"), a position discount and a total discount, vouchers redeemed,
// sold and foreign, an outlay, and a mixed payment (kass.zahlart "MIX").
void vouchersKeysAndMixedPayment(ReceiptRecord& r, ReceiptPrintOptions&)
{
    r.settings.showDiscount = true;
    r.positions[0].rabatt = 100;
    r.positions << ReceiptPosition{"T1", "Tagesmenü", 30, 1, 500, 500, 0, 3, ""}
                << ReceiptPosition{"P1", "Pfand", 30, 1, 150, 150, 0, 0, "Flasche;zurück"};
    r.sums = {150, 2780, 1350, 500};
    r.vat = {0, 444, 88, 45};
    r.rabatt = 100;
    r.betrag = 4780;
    r.zahlart = "MIX";
    r.sumgsin = 1000;
    r.redeemedVouchers = {"G-1001"};
    r.sumgsout = 2500;
    r.soldVouchers = {{"G-2001", 2500}};
    r.sumgsfremd = 500;
    r.sumauslagen = 320;
    r.outlays = {{"Zigaretten für den Stammtisch", 320}};
    r.payments = {{"BAR", 3000}, {"EC", 2600}};
}

INSTANTIATE_TEST_SUITE_P(BeltReceipts, BeltGolden,
                         ::testing::Values(BeltCase{"texts_time_waiter", textsTimeAndWaiter},
                                           BeltCase{"customer_account", customerOnAccount},
                                           BeltCase{"vouchers_keys_mixed", vouchersKeysAndMixedPayment}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BeltReceipt, PaymentWordingIsTheTillReceipts)
{
    const struct {
        const char* zahlart;
        QStringList lines;
    } cases[] = {{"MASTER", {"Zahlung mit Mastercard"}}, {"KARTE", {"Zahlung mit Karte"}}, {"XYZ", {}}};
    for (const auto& c : cases) {
        const QStringList lines = layOut([&](ReceiptRecord& r, ReceiptPrintOptions&) { r.payments = {{c.zahlart, 4230}}; });
        EXPECT_EQ(lines.filter(QRegularExpression("^(Zahlung|BAR-)")), c.lines) << c.zahlart;
    }
}

}  // namespace
