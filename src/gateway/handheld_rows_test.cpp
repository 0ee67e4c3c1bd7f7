// The rows model and what configuration puts into it when no window is shown.
#include "gateway/gateway_station_config.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_rows_config.h"
#include "platform/ini_file.h"
#include "testsupport/ini_text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary directory and a new rows model. The members are declared in the
// order dir, path, ini, which is the order they depend on one another.
class RowConfigTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("WIRTEX.INI");
    IniFile ini{path};
    HandheldRows rows;
};

TEST_F(RowConfigTest, WaiterAndBeltPrinterOfEachRowComeFromOrdermanSection)
{
    // OMB4 is unrelated. KELLNER3 names a number that is not in the list. KELLNER4 is not a
    // number. GUERTELDRUCKER5=nein must clear a box.
    const QByteArray text = "[ORDERMAN]\r\nOMB4=JA\r\nKELLNER2=7\r\nGUERTELDRUCKER2=JA\r\nKELLNER3=99\r\n"
                            "KELLNER4=Anna\r\nGUERTELDRUCKER5=nein\r\n";
    WriteIniText(path, text);
    rows.setWaiterChoices({"1-Anna", "7-Bernd"});
    // The box is ticked beforehand so that "nein" can be seen to untick it.
    rows.setBeltPrinter(5, true);

    const QStringList problems = ApplyRowConfiguration(rows, ini);

    EXPECT_EQ(rows.waiterText(1), "1-Anna");  // no key: the first entry stays
    EXPECT_EQ(rows.waiterText(2), "7-Bernd");
    EXPECT_TRUE(rows.row(2).beltPrinter);
    // A failed lookup leaves the row on the first entry that setWaiterChoices gave it.
    EXPECT_EQ(rows.waiterText(3), "1-Anna");
    EXPECT_FALSE(rows.row(5).beltPrinter);
    EXPECT_EQ(problems, (QStringList{"[ORDERMAN] KELLNER3=99: kein Kellner mit dieser Nummer in kassi",
                                     "[ORDERMAN] KELLNER4=Anna: kein Kellner mit dieser Nummer in kassi"}));
    EXPECT_EQ(ReadIniText(path), text);  // nothing written back
}

TEST_F(RowConfigTest, EmptyWaiterListLeavesEveryRowWithoutWaiter)
{
    // With an empty list, even a well-formed number cannot match, so exactly one problem is
    // reported.
    WriteIniText(path, "[ORDERMAN]\r\nKELLNER1=1\r\n");
    rows.setWaiterChoices({});
    EXPECT_EQ(ApplyRowConfiguration(rows, ini).size(), 1);
    for (int n = 1; n <= HandheldRows::kRows; ++n) {
        EXPECT_EQ(rows.row(n).waiterIndex, -1);
        EXPECT_EQ(rows.waiterText(n), "");
        EXPECT_EQ(rows.row(n).numberLabel, "#00000");
    }
}

TEST_F(RowConfigTest, StationLinkSettingsAndTheirDefaults)
{
    // A section without link keys gives all the defaults.
    WriteIniText(path, "[ORDERMAN]\r\nOMB4=JA\r\n");
    StationLinkSettings defaults = ReadStationLinkSettings(ini);
    EXPECT_EQ(defaults.lanHost, "127.0.0.1");
    EXPECT_EQ(defaults.lanPort, 7400);
    EXPECT_EQ(defaults.comDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(defaults.comDevicePath(9), "/dev/ttyS8");

    const QByteArray text = "[ORDERMAN]\r\nLANHOST=omb4.local\r\nLANPORT=7500\r\nCOM3=/dev/ttyUSB0\r\n";
    WriteIniText(path, text);
    StationLinkSettings configured = ReadStationLinkSettings(ini);
    EXPECT_EQ(configured.lanHost, "omb4.local");
    EXPECT_EQ(configured.lanPort, 7500);
    EXPECT_EQ(configured.comDevicePath(3), "/dev/ttyUSB0");
    // COM2 is unset, so it falls back to the default device for port 2.
    EXPECT_EQ(configured.comDevicePath(2), "/dev/ttyS1");
    EXPECT_EQ(ReadIniText(path), text);

    // A port above 65535 is rejected and the default stays.
    WriteIniText(path, "[ORDERMAN]\r\nLANPORT=70000\r\n");
    EXPECT_EQ(ReadStationLinkSettings(ini).lanPort, 7400);
}

}  // namespace
