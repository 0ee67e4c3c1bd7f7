// The floor of one SendOrder or kitchen-ticket run, timed the way the benchmark times its runs:
// the run's writes in one transaction through the engine's own library, then the run's archive
// saves, each a new file written, synced and renamed over the old one. Every run is timed as one
// unit, so the floor has a median and a p99 of its own, the disk's tail included.
// Usage: sqlite_floor_run DB WRITES_SQL_FILE ARCHIVE_FOLDER SAVES RUNS
// Prints "median_us p99_us".
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUpRuns = 5;
constexpr size_t kArchiveBytes = 2048;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "sqlite_floor_run: %s\n", what.c_str());
    std::exit(1);
}

std::string fileText(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void execute(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        fail(text);
    }
}

// As gw_archive_save_probe saves one: a new file beside the archive, written, synced, renamed over it.
void saveArchive(const std::string& archive)
{
    static const std::string content(kArchiveBytes, 'x');
    const std::string fresh = archive + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        fail("cannot create " + fresh);
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size())
                         && ::fdatasync(fd) == 0;
    if (::close(fd) != 0 || !written)
        fail("cannot write " + fresh);
    if (::rename(fresh.c_str(), archive.c_str()) != 0)
        fail("cannot rename " + fresh);
}

long long timedRunUs(sqlite3* db, const std::string& transaction, const std::vector<std::string>& archives)
{
    const auto start = std::chrono::steady_clock::now();
    execute(db, transaction);
    for (const std::string& archive : archives)
        saveArchive(archive);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

int countArgument(const char* text, long minimum)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < minimum || value > 1000000) {
        std::fprintf(stderr, "sqlite_floor_run: not a count: %s\n", text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: sqlite_floor_run DB WRITES_SQL_FILE ARCHIVE_FOLDER SAVES RUNS\n");
        return 2;
    }
    const int saves = countArgument(argv[4], 0);
    const int runs = countArgument(argv[5], 1);
    const std::string transaction = "BEGIN IMMEDIATE;\n" + fileText(argv[2]) + "\nCOMMIT;\n";
    std::vector<std::string> archives;
    for (int i = 0; i < saves; ++i)
        archives.push_back(std::string(argv[3]) + "/archive" + std::to_string(i));

    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK)
        fail(std::string("cannot open ") + argv[1] + ": " + sqlite3_errmsg(db));
    // Matches the gateway's connection: it sets the WAL journal only, so synchronous stays at the
    // library's default, FULL (its Qt driver links this same system library).
    execute(db, "PRAGMA journal_mode=WAL;");

    for (int i = 0; i < kWarmUpRuns; ++i)
        timedRunUs(db, transaction, archives);
    std::vector<long long> samples;
    for (int i = 0; i < runs; ++i)
        samples.push_back(timedRunUs(db, transaction, archives));
    sqlite3_close(db);
    for (const std::string& archive : archives)
        ::unlink(archive.c_str());

    // The probes' ranks (scripts/common.sh), so the figures compare.
    std::sort(samples.begin(), samples.end());
    const size_t last = samples.size() - 1;
    const size_t p99 = std::min(last, static_cast<size_t>(0.99 * static_cast<double>(last) + 0.5));
    std::printf("%lld %lld\n", samples[samples.size() / 2], samples[p99]);
    return 0;
}
