#pragma once
#include <QString>
#include <utility>
#include <variant>

// Outcome of a cipher call: a value, or an error text for the log. Nothing is thrown.
// Error texts never carry key material or plain text.
template <typename T = std::monostate>
struct [[nodiscard]] CipherResult {
    bool ok = true;
    T value{};
    QString errorText;

    static CipherResult success(T v = {}) { return {true, std::move(v), {}}; }
    static CipherResult failure(QString text) { return {false, T{}, std::move(text)}; }
    explicit operator bool() const { return ok; }
};
