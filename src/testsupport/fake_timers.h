#pragma once
#include <functional>
#include <utility>
#include <vector>

// Delayed calls that run when the test says so, in the order they were asked for.
class FakeTimers {
public:
    using CallAfter = std::function<void(int ms, std::function<void()> call)>;

    CallAfter callAfter()
    {
        return [this](int ms, std::function<void()> call) { pending_.push_back({ms, std::move(call)}); };
    }
    // Runs the calls due in the next `ms` milliseconds, one after the other; a call may ask for more.
    void advance(int ms)
    {
        for (int left = ms; left > 0 && !pending_.empty();) {
            auto [delay, call] = std::move(pending_.front());
            pending_.erase(pending_.begin());
            left -= delay;
            call();
        }
    }
    bool idle() const { return pending_.empty(); }

private:
    std::vector<std::pair<int, std::function<void()>>> pending_;
};
