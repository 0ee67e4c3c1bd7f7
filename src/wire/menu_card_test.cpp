/*
 * Checks the 400-byte menu-card block against the documented layout, byte for byte. Blocks are
 * built by hand from an 8-byte header and 4-byte-plus-label records. Cards go through
 * EncodeMenuCard and back through DecodeMenuCard and must come back equal. Damaged blocks and
 * unusable cards are refused with a German reason that names the fault. FitMenuCardLabel, the key
 * code table and KeyCodeFor are checked with worked sizes and lookups.
 */
#include "wire/menu_card.h"

#include <gtest/gtest.h>

namespace {

// Each value becomes one byte, so header and record fields can be written as small integers.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// A block as the format documents it: header, records, zero padding.
QByteArray block(int columns, int rows, const QList<QByteArray>& records, int version = 1)
{
    // Header offsets: 0 and 1 hold "MK", 2 the version, 3 the columns, 4 the rows, 5 the record
    // count, and 6 and 7 are zero; withByte below relies on these offsets.
    QByteArray b = "MK" + bytes({version, columns, rows, int(records.size()), 0, 0});
    for (const QByteArray& r : records)
        b += r;
    return b + QByteArray(400 - b.size(), '\0');
}

QByteArray record(int column, int row, int scancode, const QByteArray& label)
{
    // Record: column, row, scancode and label length as single bytes, then the raw label bytes, so
    // a record is 4 bytes plus the label.
    return bytes({column, row, scancode, int(label.size())}) + label;
}

TEST(MenuCardFormat, EncodesExactlyTheDocumentedBytes)
{
    const EncodedMenuCard encoded = EncodeMenuCard({4, 5, {{0, 1, 17, "Schnitzel"}, {3, 4, 68, "Spätzle"}}});
    ASSERT_TRUE(encoded.ok()) << encoded.error.toStdString();
    // The label is given as its UTF-8 bytes, 8 of them since ä takes two, so the test pins UTF-8
    // and not some other encoding.
    EXPECT_EQ(encoded.block, block(4, 5, {record(0, 1, 17, "Schnitzel"), record(3, 4, 68, "Sp\xC3\xA4tzle")}));
}

TEST(MenuCardFormat, RoundTripsEveryCardTheStationCanUse)
{
    // 98 keys take 8 + 98 * 4 = 400 bytes, which fills the block exactly. Keys run 16 to a row, so
    // rows 0..6 are used and the field has 7 rows.
    QList<MenuCardKey> fullField;  // 99 keys with empty labels: 8 + 99 * 4 = 404 bytes is one too many
    for (int i = 0; i < 98; ++i)
        fullField.append({i % 16, i / 16, i + 1, {}});
    // The cases cover: a field with no keys, keys in the far corners given in descending scancode
    // order, a label of exactly 24 bytes beside one of 11 bytes (ö and ß take two each, € three),
    // a 4-byte UTF-8 character, and the full block.
    const QList<MenuCard> cards = {
        {1, 1, {}},
        {16, 16, {{15, 15, 99, "Ende"}, {0, 0, 1, "Anfang"}}},
        {2, 1, {{0, 0, 5, QString(24, u'x')}, {1, 0, 6, "Größe €"}}},
        {1, 1, {{0, 0, 9, QString::fromUtf8("Bier \xF0\x9F\x8D\xBA")}}},  // outside the BMP
        {16, 7, fullField},
    };
    for (const MenuCard& card : cards) {
        const EncodedMenuCard encoded = EncodeMenuCard(card);
        ASSERT_TRUE(encoded.ok()) << encoded.error.toStdString();
        ASSERT_EQ(encoded.block.size(), 400);
        const DecodedMenuCard decoded = DecodeMenuCard(encoded.block);
        ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
        EXPECT_EQ(decoded.card, card);
    }
}

struct RefusedBlock {
    const char* name;
    QByteArray block;
    const char* errorPart;
};

// Each RefusedBlock becomes one test instance; errorPart only has to appear somewhere in the
// German reason.
class MenuCardRefused : public testing::TestWithParam<RefusedBlock> {};

TEST_P(MenuCardRefused, WithAReasonAndNoKeys)
{
    const DecodedMenuCard decoded = DecodeMenuCard(GetParam().block);
    EXPECT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.error.contains(GetParam().errorPart)) << decoded.error.toStdString();
    // A refused block yields no keys at all, not the records read before the fault.
    EXPECT_TRUE(decoded.card.keys.isEmpty());
}

// Takes the block by value, so kGood stays unchanged for the other cases.
QByteArray withByte(QByteArray b, int at, int value)
{
    b[at] = char(value);
    return b;
}

// 8 header bytes plus two 5-byte records, then zero padding to 400.
const QByteArray kGood = block(2, 2, {record(0, 0, 1, "A"), record(1, 1, 2, "B")});

INSTANTIATE_TEST_SUITE_P(
    Blocks, MenuCardRefused,
    testing::Values(
        RefusedBlock{"Short", kGood.left(399), "399"},
        RefusedBlock{"Long", kGood + '\0', "401"},
        RefusedBlock{"AllZero", QByteArray(400, '\0'), "MK"},
        RefusedBlock{"NewerVersion", withByte(kGood, 2, 2), "Formatversion 2"},
        RefusedBlock{"NoColumns", withByte(kGood, 3, 0), "Spalten"},
        RefusedBlock{"TooManyRows", withByte(kGood, 4, 17), "Spalten"},
        RefusedBlock{"KeyOutsideTheField", block(2, 2, {record(2, 0, 1, "A")}), "außerhalb"},
        RefusedBlock{"ScancodeZero", block(2, 2, {record(0, 0, 0, "A")}), "Scancode 0"},
        RefusedBlock{"ScancodeBeyondTheKeyCodes", block(2, 2, {record(0, 0, 100, "A")}), "Scancode 100"},
        RefusedBlock{"TwoKeysOnePlace", block(2, 2, {record(0, 0, 1, "A"), record(0, 0, 2, "B")}), "schon eine Taste"},
        RefusedBlock{"TwoKeysOneScancode", block(2, 2, {record(0, 0, 1, "A"), record(1, 0, 1, "B")}), "schon vergeben"},
        RefusedBlock{"LabelOver24Bytes", block(2, 2, {record(0, 0, 1, QByteArray(25, 'x'))}), "24 Bytes"},
        RefusedBlock{"LabelNotUtf8", block(2, 2, {record(0, 0, 1, "\xC3")}), "UTF-8"},
        RefusedBlock{"CountBeyondTheBlock", withByte(kGood, 5, 200), "Ende des Blocks"},
        RefusedBlock{"LastLabelBeyondTheBlock",
                     [] {
                         // 13 records of 28 bytes end at byte 372; the 14th would end at byte 401.
                         QByteArray b = "MK" + bytes({1, 16, 1, 14, 0, 0});
                         for (int i = 0; i < 13; ++i)
                             b += record(i, 0, i + 1, QByteArray(24, 'x'));
                         b += record(13, 0, 14, QByteArray(25, 'x'));
                         // Cutting to 400 gives the decoder a block of the right size, so the
                         // refusal has to come from the 14th record running past the end.
                         return b.left(400);
                     }(),
                     "Taste 14"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuCardFormat, EncodingRefusesWhatTheStationCouldNotUse)
{
    QList<MenuCardKey> tooMany;
    for (int i = 0; i < 99; ++i)
        tooMany.append({i % 16, i / 16, i + 1, {}});
    // Encoding failures return an empty block together with a reason.
    const struct {
        MenuCard card;
        const char* errorPart;
    } cases[] = {
        {{16, 7, tooMany}, "404 Bytes"},
        {{2, 2, {{0, 0, 1, QString(25, u'x')}}}, "24 Bytes"},
        {{2, 2, {{0, 0, 1, QString(12, u'ü') + "x"}}}, "24 Bytes"},  // 13 characters, 25 bytes
        {{2, 2, {{0, 0, 1, "A"}, {1, 0, 1, "B"}}}, "schon vergeben"},
        {{0, 2, {}}, "Spalten"},
    };
    for (const auto& c : cases) {
        const EncodedMenuCard encoded = EncodeMenuCard(c.card);
        EXPECT_FALSE(encoded.ok());
        EXPECT_TRUE(encoded.block.isEmpty());
        EXPECT_TRUE(encoded.error.contains(c.errorPart)) << encoded.error.toStdString();
    }
}

TEST(MenuCardFormat, LabelsAreFittedWithoutSplittingACharacter)
{
    // 25 ASCII bytes are cut to the first 24.
    EXPECT_EQ(FitMenuCardLabel("Wiener Schnitzel vom Kalb"), "Wiener Schnitzel vom Kal");
    // 11 + 7 * 2 = 25 bytes; one ü is dropped, leaving 23, because a cut at 24 would split the
    // last ü.
    EXPECT_EQ(FitMenuCardLabel(QString(11, u'x') + QString(7, u'ü')), QString(11, u'x') + QString(6, u'ü'));
    // The 4-byte character would need bytes 23 to 26, so it goes completely and 22 bytes remain.
    EXPECT_EQ(FitMenuCardLabel(QString(22, u'x') + QString::fromUtf8("\xF0\x9F\x8D\xBA")), QString(22, u'x'));
    EXPECT_EQ(FitMenuCardLabel("Kurz"), "Kurz");
}

TEST(MenuCardFormat, KeyCodeTableMarksEveryCardKey)
{
    const QByteArray table = MenuCardKeyCodeTable();
    // The table is a count byte of 99, then one key code for each scancode 1..99.
    EXPECT_EQ(table, char(99) + QByteArray(99, char(31)));
    const struct {
        int scancode;
        int keyCode;
    } cases[] = {{1, 31}, {99, 31}, {0, 0}, {100, 0}, {-1, 0}, {0xFB, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeFor(table, c.scancode), c.keyCode) << c.scancode;
    // The count says 5 but only one entry follows, so scancode 3 finds no byte and yields 0.
    EXPECT_EQ(KeyCodeFor(bytes({5, 31}), 3), 0) << "a table shorter than its count";
    EXPECT_EQ(KeyCodeFor(QByteArray(), 1), 0);
}

}  // namespace
