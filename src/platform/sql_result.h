#pragma once
#include <QString>

// Outcome of one database call: success, or the engine's error number, description and source.
struct SqlResult {
    bool ok = true;
    int errorNumber = 0;
    QString errorText;
    QString errorSource;

    static SqlResult success() { return {}; }
    static SqlResult failure(int number, QString text, QString source = {})
    {
        return {false, number, std::move(text), std::move(source)};
    }
    explicit operator bool() const { return ok; }
};
