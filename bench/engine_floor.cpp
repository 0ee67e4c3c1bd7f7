/*
 * Measures a lower bound for one booking on SQLite alone. open connects, switches to WAL, wraps
 * the given write statements in one transaction and names one archive file per save; timedRunUs
 * then runs that transaction and saves every archive, returning the microseconds taken or -1 on
 * failure. open must succeed before timedRunUs is called, and the destructor closes the connection
 * and removes the archives.
 */
#include "engine_floor.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace {

constexpr size_t kArchiveBytes = 2048;

}  // namespace

EngineFloor::~EngineFloor()
{
    // Also releases a handle left by a failed sqlite3_open; on a null handle sqlite3_close does
    // nothing.
    sqlite3_close(db_);
    for (const std::string& archive : archives_)
        ::unlink(archive.c_str());
}

bool EngineFloor::open(const std::string& database, const std::string& writes, const std::string& archiveFolder,
                       int saves, std::string* error)
{
    if (sqlite3_open(database.c_str(), &db_) != SQLITE_OK) {
        *error = "cannot open " + database + ": " + sqlite3_errmsg(db_);
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock at the start, so the whole write is one unit inside the
    // timing.
    transaction_ = "BEGIN IMMEDIATE;\n" + writes + "\nCOMMIT;\n";
    for (int i = 0; i < saves; ++i)
        archives_.push_back(archiveFolder + "/floor-archive" + std::to_string(i));
    // As the gateway's connection: it sets the WAL journal only, so synchronous stays at the
    // library's default, FULL (its Qt driver links this same system library).
    return execute("PRAGMA journal_mode=WAL;", error);
}

long long EngineFloor::timedRunUs(std::string* error)
{
    const auto start = std::chrono::steady_clock::now();
    if (!execute(transaction_, error)) {
        (void)execute("ROLLBACK;", error);
        return -1;
    }
    for (const std::string& archive : archives_) {
        if (!saveArchive(archive, error))
            return -1;
    }
    // The span covers the transaction and every save: with saves = 3, three fdatasync calls are
    // inside it.
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

bool EngineFloor::execute(const std::string& sql, std::string* error)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = message ? message : sqlite3_errmsg(db_);
    // The message has already been copied into *error; sqlite3_free accepts null when the text
    // came from sqlite3_errmsg.
    sqlite3_free(message);
    return false;
}

// As gw_archive_save_probe saves one: a new file beside the archive, written, synced, renamed over it.
bool EngineFloor::saveArchive(const std::string& archive, std::string* error)
{
    // 2048 bytes of 'x', built once and shared by every save.
    static const std::string content(kArchiveBytes, 'x');
    const std::string fresh = archive + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        *error = "cannot create " + fresh;
        return false;
    }
    // fdatasync runs before the rename, so the content is on disk before the archive's name points
    // at it.
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size())
                         && ::fdatasync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(fresh.c_str(), archive.c_str()) != 0) {
        *error = "cannot save " + archive;
        return false;
    }
    return true;
}
