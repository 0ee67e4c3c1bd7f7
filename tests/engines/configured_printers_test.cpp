// This till's printers on every engine, as the check and the print messages name them: from
// `system`, or all from the till's `systemhw` row once it has one; the rooms' that have a port.
#include "schema_builder.h"
#include "startup/configured_printers.h"
#include "testsupport/engine_test_target.h"

#include <gtest/gtest.h>

namespace {

// Each engine gets a fresh database with the schema and one `system` row. That row names kitchen
// printer 2 by port `NETZ` and printer name `Kueche`, and the receipt printer by a TCP target.
class ConfiguredPrintersOnEngine : public EngineTest {
protected:
    Database db;

    void SetUp() override
    {
        EngineTest::SetUp();
        // A skipped engine has nothing to open, so the fixture stops before touching `db`.
        if (IsSkipped())
            return;
        ASSERT_TRUE(db.open(spec_).ok());
        const Status created = createSchema(db);
        ASSERT_TRUE(created.ok()) << qPrintable(created.text());
        ASSERT_TRUE(db.exec("INSERT INTO system (kuebonport2, kuebonprt2, bondruckport) "
                            "VALUES ('NETZ', 'Kueche', 'TCP:10.0.0.5:9100')")
                        .ok());
    }

    // Reads the printers of till `till` and fails the test if any problems come back. Each printer
    // is turned into "label column target" so that a whole list can be compared at once.
    QStringList described(qint32 till)
    {
        const ConfiguredPrinters printers = ReadConfiguredPrinters(db, 1, till);
        EXPECT_TRUE(printers.problems.isEmpty()) << qPrintable(printers.problems.join("\n"));
        QStringList out;
        for (const ConfiguredPrinter& p : printers.printers)
            out << p.label + " " + p.column + " " + p.target;
        return out;
    }
};

TEST_P(ConfiguredPrintersOnEngine, NamedByTheTableAndColumnTheyCameFrom)
{
    // Without a `systemhw` row, both printers come from `system`. The kitchen target joins port
    // and printer name, so `NETZ` and `Kueche` give `NETZKueche`.
    EXPECT_EQ(described(1), QStringList({"Küchendrucker 2 system.kuebonport2 NETZKueche",
                                         "Bondrucker system.bondruckport TCP:10.0.0.5:9100"}));
    // Terrasse has port COM3, so it is listed between the kitchen and receipt printers.
    ASSERT_TRUE(db.exec("INSERT INTO rauminfo (raum, starttisch, tischzahl, kuebonport, kuebonprt) "
                        "VALUES ('Terrasse', 20, 8, 'COM3', '')")
                    .ok());
    // Keller's port is empty, so Keller never appears in the list.
    ASSERT_TRUE(db.exec("INSERT INTO rauminfo (raum, starttisch, tischzahl, kuebonport, kuebonprt) "
                        "VALUES ('Keller', 40, 2, '', '')")
                    .ok());
    EXPECT_EQ(described(1), QStringList({"Küchendrucker 2 system.kuebonport2 NETZKueche",
                                         "Raumdrucker Terrasse rauminfo.kuebonport, Raum Terrasse COM3",
                                         "Bondrucker system.bondruckport TCP:10.0.0.5:9100"}));

    // Once till 1 has its own row, every till printer comes from it. Kitchen printer 2 from
    // `system` disappears even though this row sets only kuebonport1, while the room printer
    // stays.
    ASSERT_TRUE(db.exec("INSERT INTO systemhw (filnr, kasse, kuebonport1, bondruckport) "
                        "VALUES (1, 1, 'FILE:KUECHE.TXT', 'COM2')")
                    .ok());
    EXPECT_EQ(described(1), QStringList({"Küchendrucker 1 systemhw.kuebonport1 FILE:KUECHE.TXT",
                                         "Raumdrucker Terrasse rauminfo.kuebonport, Raum Terrasse COM3",
                                         "Bondrucker systemhw.bondruckport COM2"}));
    EXPECT_EQ(TargetOrigin(ReadConfiguredPrinters(db, 1, 1), "COM2"), "systemhw.bondruckport");
    EXPECT_EQ(TargetOrigin(ReadConfiguredPrinters(db, 1, 1), "COM3"), "rauminfo.kuebonport, Raum Terrasse");
    // A target that no configured printer uses has no origin, so the result is empty.
    EXPECT_EQ(TargetOrigin(ReadConfiguredPrinters(db, 1, 1), "COM4"), "");
    // Another till keeps the house's printers.
    EXPECT_EQ(described(2).first(), "Küchendrucker 2 system.kuebonport2 NETZKueche");
}

GW_INSTANTIATE_FOR_ENGINES(ConfiguredPrintersOnEngine);

}  // namespace
