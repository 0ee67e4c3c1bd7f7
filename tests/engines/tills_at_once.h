#pragma once
// Several tills working on one database at the same moment: one thread and one connection each.
#include "platform/database.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TillsOutcome {
    int failures = 0;
    std::vector<std::string> errors;  // per till, the last failure's text

    // All tills' last failures, for the assertion message.
    std::string joined() const
    {
        std::string all;
        for (const std::string& e : errors)
            all += (all.empty() ? "" : " / ") + e;
        return all;
    }
};

// Runs `work(till, t, fail)` for t = 0 .. tills-1 at once, each on a connection of its own opened
// from `connection` (opening is serialised: some drivers are not safe to open concurrently). `fail`
// counts a failure and keeps its text; a connection that does not open counts as one.
inline TillsOutcome RunTillsAtOnce(
    const ConnectionSpec& connection, int tills,
    const std::function<void(Database& till, int t, const std::function<void(const std::string&)>& fail)>& work)
{
    std::mutex openLock;
    std::mutex failLock;
    TillsOutcome outcome;
    outcome.errors.resize(size_t(tills));
    std::vector<std::thread> threads;
    for (int t = 0; t < tills; ++t) {
        threads.emplace_back([&, t] {
            const auto fail = [&](const std::string& text) {
                std::lock_guard lock(failLock);
                ++outcome.failures;
                outcome.errors[size_t(t)] = text;
            };
            Database till;
            {
                std::lock_guard lock(openLock);
                if (!till.open(connection).ok()) {
                    fail("connection not opened");
                    return;
                }
            }
            work(till, t, fail);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return outcome;
}
