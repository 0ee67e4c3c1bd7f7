/*
 * Maps an amount to its default simulated answer, and converts answer kinds to and from their
 * script names through one table, so both directions use the same spelling.
 */
#include "simulated_answer.h"

#include <array>
#include <utility>

namespace {

using Kind = SimulatedAnswer::Kind;

constexpr int kLateMs = 95'000;
constexpr int kSlowMs = 20'000;
constexpr int kHalfGapMs = 1'500;

constexpr std::array<std::pair<Kind, const char*>, 10> kNames{{{Kind::Approve, "approve"},
                                                              {Kind::Decline, "decline"},
                                                              {Kind::IssuerText, "3085"},
                                                              {Kind::NoAnswer, "none"},
                                                              {Kind::Late, "late"},
                                                              {Kind::Slow, "slow"},
                                                              {Kind::Garbage, "garbage"},
                                                              {Kind::HalfWritten, "half"},
                                                              {Kind::WithoutCode, "nocode"},
                                                              {Kind::Held, "hold"}}};

}  // namespace

SimulatedAnswer DefaultAnswerFor(qint64 amount)
{
    // Only the cents decide. 1213 leaves 13 and gives a decline; 1292 leaves 92 and gives an
    // answer after 95,000 ms. A negative amount leaves a negative remainder and falls to approval.
    // WithoutCode and Held come only from a script.
    switch (amount % 100) {
    case 13: return {Kind::Decline, 0, QStringLiteral("0005"), QStringLiteral("Zahlung abgelehnt")};
    case 85: return {Kind::IssuerText, 0, {}, QStringLiteral("Karte gesperrt")};
    case 91: return {Kind::NoAnswer};
    case 92: return {Kind::Late, kLateMs};
    case 93: return {Kind::Slow, kSlowMs};
    case 94: return {Kind::Garbage};
    case 95: return {Kind::HalfWritten, kHalfGapMs};
    default: return {Kind::Approve};
    }
}

std::optional<SimulatedAnswer::Kind> AnswerKindNamed(const QString& name)
{
    // A linear search over kNames; names compare case-sensitively, so "Approve" yields nullopt.
    for (const auto& [kind, text] : kNames)
        if (name == QLatin1String(text))
            return kind;
    return std::nullopt;
}

QString AnswerKindName(SimulatedAnswer::Kind kind)
{
    for (const auto& [k, text] : kNames)
        if (k == kind)
            return QString::fromLatin1(text);
    // A kind missing from kNames yields an empty name.
    return {};
}
