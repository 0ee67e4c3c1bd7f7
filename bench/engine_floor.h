#pragma once
// The floor of one SendOrder or kitchen-ticket run, through the engine's own library and no
// gateway code: the run's writes in one transaction, then the run's archive saves, each a new file
// written, synced and renamed over the old one, timed together as one unit.
#include <algorithm>
#include <string>
#include <vector>

struct sqlite3;

class EngineFloor {
public:
    EngineFloor() = default;
    ~EngineFloor();
    EngineFloor(const EngineFloor&) = delete;
    EngineFloor& operator=(const EngineFloor&) = delete;

    // `database` is opened as the gateway opens it; `writes` are the run's, each ended by ";".
    // False, with `error`, when the file cannot be opened.
    bool open(const std::string& database, const std::string& writes, const std::string& archiveFolder, int saves,
              std::string* error);
    // One run: its microseconds, or -1 with `error`.
    long long timedRunUs(std::string* error);

private:
    bool execute(const std::string& sql, std::string* error);
    bool saveArchive(const std::string& archive, std::string* error);

    sqlite3* db_ = nullptr;
    std::string transaction_;
    std::vector<std::string> archives_;
};

// The value at `share` (0.5, 0.99) of `values`, ranked as the figures scripts' probes rank theirs.
template <typename Number>
Number RankedValue(std::vector<Number> values, double share)
{
    if (values.empty())
        return Number{};
    std::sort(values.begin(), values.end());
    const size_t last = values.size() - 1;
    return values[std::min(last, static_cast<size_t>(share * static_cast<double>(last) + 0.5))];
}
