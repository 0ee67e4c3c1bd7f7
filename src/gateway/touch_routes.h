#pragma once
#include "wire/station_codes.h"

#include <functional>
#include <map>

struct HandheldSession;

// What each touch button does once the gateway has found the pressing handheld's session: one table
// from code to handler, filled in the composition root by the modules that own the keys. A code
// without a handler only re-sends the handheld's screen.
class TouchRoutes {
public:
    using Handler = std::function<void(HandheldSession& session)>;

    // A code has one owner: a second handler for it replaces the first.
    void add(TouchCode code, Handler handler) { handlers_[code] = std::move(handler); }
    // The handler of `code`; null when it has none.
    const Handler* find(TouchCode code) const
    {
        const auto found = handlers_.find(code);
        return found == handlers_.end() ? nullptr : &found->second;
    }

private:
    std::map<TouchCode, Handler> handlers_;
};
