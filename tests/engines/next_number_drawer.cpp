// Draws numbers from one counter and prints them, one a line: the other till in contention tests
// and the load of the NextNumber figures. Usage: next-number-drawer (--sqlite FILE | --odbc TEXT)
// [--name BUNR] [--count 1000]. Ends with "drawn N in MS ms" on standard error.
#include "common/number_ranges.h"

#include "tool_options.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ToolOptions options(app.arguments());
    const std::optional<ConnectionSpec> connectionSpec = options.connection();
    if (!connectionSpec) {
        std::fputs("usage: next-number-drawer (--sqlite FILE | --odbc TEXT) [--name N] [--count C]\n", stderr);
        return 64;
    }
    const QString name = options.value("--name", "BUNR");
    const int count = options.value("--count", "1000").toInt();

    Database db;
    if (const Status r = db.open(*connectionSpec); !r.ok()) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(r.text()));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const NumberDraw d = NextNumber(db, name);
        if (!d.ok()) {
            std::fprintf(stderr, "draw %d failed: %s\n", i, qPrintable(d.result.text()));
            return 1;
        }
        std::printf("%d\n", d.value);
    }
    std::fprintf(stderr, "drawn %d in %lld ms\n", count, static_cast<long long>(timer.elapsed()));
    return 0;
}
