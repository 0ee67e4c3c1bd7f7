// The status line a service manager shows: what is connected, who is logged on, which printers fail.
#include "startup/service_status.h"

#include <gtest/gtest.h>

TEST(ServiceStatusText, SaysWhatAManagerWantsToSeeAtAGlance)
{
    const struct {
        ServiceSnapshot snapshot;
        const char* text;
    } cases[] = {
        {{false, 0, "MS-JET", {}}, "Basisstation getrennt, 0 Handhelds angemeldet, Datenbank MS-JET"},
        {{true, 1, "PostgreSql", {}}, "Basisstation verbunden, 1 Handheld angemeldet, Datenbank PostgreSql"},
        {{true, 3, "MS-SQL", {"TCP:10.0.0.5:9100", "COM2"}},
         "Basisstation verbunden, 3 Handhelds angemeldet, Datenbank MS-SQL, Drucker gestört: TCP:10.0.0.5:9100, COM2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServiceStatusText(c.snapshot), QString::fromUtf8(c.text));
}
