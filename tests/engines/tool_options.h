#pragma once
// Command-line options shared by the test tools that play another till:
// (--sqlite FILE | --odbc TEXT) plus "--name value" options.
#include "platform/database.h"

#include <QStringList>
#include <optional>

class ToolOptions {
public:
    explicit ToolOptions(QStringList args) : args_(std::move(args)) {}

    QString value(const char* name, const QString& fallback = {}) const
    {
        const qsizetype i = args_.indexOf(QString::fromLatin1(name));
        return i >= 0 && i + 1 < args_.size() ? args_[i + 1] : fallback;
    }
    bool has(const char* name) const { return args_.contains(QString::fromLatin1(name)); }

    // The database named by --sqlite or --odbc; nullopt when neither is given.
    std::optional<ConnectionSpec> connection() const
    {
        if (!value("--sqlite").isEmpty())
            return ConnectionSpec{DbEngine::Sqlite, value("--sqlite"), {}, {}, 0};
        if (!value("--odbc").isEmpty())
            return ConnectionSpec{DbEngine::Odbc, value("--odbc"), {}, {}, 0};
        return std::nullopt;
    }

private:
    QStringList args_;
};
