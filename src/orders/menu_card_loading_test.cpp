/*
 * Runs LoadMenuCard against real files in a temporary program folder, with a fake station that
 * records every call as text. For each file case it checks the status lines and whether anything
 * beyond the opening BeginScreen reached the station. A case that sends expects the block to be
 * file bytes 200 to 599, followed by the key code table. A second test checks that
 * ComposeMenuCardFile builds a 200-byte header and puts the block right after it.
 */
#include "orders/menu_card_file.h"
#include "orders/selection_lists.h"
#include "testsupport/fake_station.h"
#include "wire/menu_card.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Upper-case, space-separated hex, so byte blocks compare as station call strings and can be read
// in failure messages.
QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

QByteArray cardBlock()
{
    // A block made by this gateway's own encoder, so DecodeMenuCard accepts it and a case built
    // from it expects no format line.
    return EncodeMenuCard({2, 1, {{0, 0, 1, "Helles"}, {1, 0, 2, "Weißbier"}}}).block;
}

struct FileCase {
    const char* name;
    std::optional<QByteArray> file;  // nullopt: no oman.bly at all
    QStringList statusLinesAfterFolder;  // status lines, "<folder>" standing for the program folder
    // True when LoadMenuCard should go past BeginScreen; the expected calls are then built from
    // the case's file bytes.
    bool sent;
};

class MenuCardLoading : public testing::TestWithParam<FileCase> {};

TEST_P(MenuCardLoading, SendsAWholeBlockOrSaysWhyNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The trailing slash is needed because LoadMenuCard joins the folder and the file name with no
    // separator, which is also why "<folder>oman.bly" has none.
    const QString folder = dir.path() + u'/';
    if (GetParam().file) {
        QFile f(folder + "oman.bly");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*GetParam().file);
    }
    FakeStation station;
    QStringList lines;
    // The screen is begun before loading, so a refused file leaves exactly this one recorded call.
    station.BeginScreen(3, ScreenMode::Standard);

    // The log lambda puts the handheld number first, so every expected line starts with "3 ".
    LoadMenuCard(station, folder, 3, [&](const QString& t, qint32 h) { lines << QString("%1 %2").arg(h).arg(t); });

    QStringList expectedLines;
    for (const QString& l : GetParam().statusLinesAfterFolder)
        expectedLines << QString(l).replace("<folder>", folder);
    EXPECT_EQ(lines, expectedLines);
    if (!GetParam().sent) {
        EXPECT_EQ(station.calls(), QStringList{"BeginScreen(3, 16)"});
        return;
    }
    // mid(200, 400) is the 201st to 600th byte that the error text names; bytes past 600 are left
    // out.
    const QByteArray block = GetParam().file->mid(200, 400);
    EXPECT_EQ(station.calls(), QStringList({"BeginScreen(3, 16)", "SetFont(65, 0, 0)", "AddText(\"- Lade Menükarte...\")",
                                            "SendMenuCard(" + hex(block) + ")",
                                            "SendKeyCodes(" + hex(MenuCardKeyCodeTable()) + ")",
                                            "AddText(\"ok\\r\")"}));
}

const QStringList kLoaded = {"3 Initialisiere Menükarte", "3 Initialisiere KeyCodes", "3 Menükarte geladen"};

// OneByteShort cuts a well-formed 600-byte file to 599 bytes, so only its length differs from
// Exact.
INSTANTIATE_TEST_SUITE_P(
    Files, MenuCardLoading,
    testing::Values(
        FileCase{"Missing", std::nullopt, {"3 Menükartendatei <folder>oman.bly kann nicht geöffnet werden."}, false},
        FileCase{"Empty", QByteArray(), {"3 Menükartendatei <folder>oman.bly ist zu kurz (0 Bytes, die Menükarte steht in Byte 201 bis 600)."}, false},
        FileCase{"OneByteShort", ComposeMenuCardFile(cardBlock(), "x").left(599),
                 {"3 Menükartendatei <folder>oman.bly ist zu kurz (599 Bytes, die Menükarte steht in Byte 201 bis 600)."}, false},
        FileCase{"Exact", ComposeMenuCardFile(cardBlock(), "Demo"), kLoaded, true},
        FileCase{"TrailingBytesIgnored", ComposeMenuCardFile(cardBlock(), "Demo") + QByteArray(100, '\xFF'), kLoaded, true},
        // Not this gateway's format: still the station's to judge, and the operator hears of it.
        FileCase{"UnknownFormat", QByteArray(600, '\x5A'),
                 QStringList{"3 Menükartendatei <folder>oman.bly: Menükarte: unbekanntes Format (Kennung \"MK\" fehlt)."}
                     + kLoaded,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuCardFile, HeaderIsTwoHundredBytesWithTheDescriptionOnOneLine)
{
    const QByteArray block = cardBlock();
    // 300 copies of "ä" take two UTF-8 bytes each, far more than the header holds, so composing
    // must cut the text, and the line break inside it must not survive.
    const QByteArray file = ComposeMenuCardFile(block, "Gasthaus\nZur Linde " + QString(300, u'ä'));
    ASSERT_EQ(file.size(), 600);
    EXPECT_EQ(file.mid(200), block);
    EXPECT_TRUE(file.startsWith("GWOMAN MENUCARD 1\r\nGasthaus Zur Linde \xC3\xA4"));
    const QByteArray header = file.left(200);
    // The fixed first line takes bytes 0 to 18 (17 characters, then CRLF), so searching from byte
    // 20 finds the line ending after the description.
    const QByteArray text = header.left(header.indexOf("\r\n", 20));
    // Re-encoding gives the same bytes only when no multibyte sequence was cut at the truncation
    // point.
    EXPECT_TRUE(QString::fromUtf8(text).toUtf8() == text) << "no character cut in half";
    // Only the two line endings the header writes are present, so the description's "\n" was
    // turned into a space.
    EXPECT_EQ(header.count("\r\n"), 2);
}

}  // namespace
