#pragma once
#include <QString>

#include <optional>
#include <utility>

// The outcome of a call that can fail: ok, or a failure of some kind with its error number, text
// and context (who reported it: the driver, or "gwoman"). Failures that do not come from the engine
// carry number -1, as the error log has always shown them. Nothing is thrown across modules; a
// caller that drops a failure on purpose says so with a (void) cast.
class [[nodiscard]] Status {
public:
    enum class Kind { Ok, Sql, NotFound, OutOfRange, Refused, Io };

    Status() = default;

    static Status success() { return {}; }
    // The engine's error: its own number (-1 when it gave none), description and source.
    static Status sql(int number, QString text, QString context = {})
    {
        return {Kind::Sql, number, std::move(text), std::move(context)};
    }
    // A row or file the call needs is not there.
    static Status notFound(QString text, QString context = {}) { return other(Kind::NotFound, text, context); }
    // A value does not fit where it must go (an amount beyond the column, a list name too long).
    static Status outOfRange(QString text, QString context = {}) { return other(Kind::OutOfRange, text, context); }
    // The call is not allowed now (no choice made, a transaction already open, no connection).
    static Status refused(QString text, QString context = {}) { return other(Kind::Refused, text, context); }
    // A file or device could not be read or written.
    static Status io(QString text, QString context = {}) { return other(Kind::Io, text, context); }

    bool ok() const { return kind_ == Kind::Ok; }
    explicit operator bool() const { return ok(); }
    Kind kind() const { return kind_; }
    int number() const { return number_; }
    const QString& text() const { return text_; }
    const QString& context() const { return context_; }

    // The same failure told with another text (a step's prefix, the failing statement appended).
    Status withText(QString text) const { return {kind_, number_, std::move(text), context_}; }

private:
    Status(Kind kind, int number, QString text, QString context)
        : kind_(kind), number_(number), text_(std::move(text)), context_(std::move(context))
    {
    }
    static Status other(Kind kind, QString& text, QString& context)
    {
        return {kind, -1, std::move(text), std::move(context)};
    }

    Kind kind_ = Kind::Ok;
    int number_ = 0;
    QString text_;
    QString context_;
};

// A value, or the status that says why there is none.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : status_(std::move(failure)) {}

    bool ok() const { return status_.ok() && value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }

    // Only when ok().
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }

private:
    Status status_;
    std::optional<T> value_;
};
