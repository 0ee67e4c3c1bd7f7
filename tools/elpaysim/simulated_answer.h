#pragma once
#include <QString>
#include <optional>

// How the simulated middleware answers one request.
struct SimulatedAnswer {
    enum class Kind {
        Approve,      // "0000" with terminal id, trace and receipt numbers and a terminal receipt
        Decline,      // "0005" (or `code`) with its text
        IssuerText,   // "3085": the card issuer's text in "KKOText"
        NoAnswer,     // the trigger is taken, nothing comes back
        Late,         // the answer comes after the gateway's time-out
        Slow,         // the answer comes after `delayMs`
        Garbage,      // a file that is no response
        HalfWritten,  // the response written in two halves, `delayMs` apart
        WithoutCode,  // an approval in every line but "Fehlercode": a middleware's slip
        Held,         // approved once the script says "release" (a test's wait of its own length)
    };
    Kind kind = Kind::Approve;
    int delayMs = 0;
    QString code = {};  // Decline: the error code (default "0005")
    QString text = {};  // Decline / IssuerText: the text
};

// The answer by the amount's last two digits (cents), so a demo or a test picks the case by price:
// 13 declined, 85 issuer text, 91 no answer, 92 late, 93 slow, 94 garbage, 95 half-written,
// anything else approved.
SimulatedAnswer DefaultAnswerFor(qint64 amount);

// "approve", "decline", "3085", "none", "late", "slow", "garbage", "half", "nocode", "hold"; nullopt
// for others.
std::optional<SimulatedAnswer::Kind> AnswerKindNamed(const QString& name);
QString AnswerKindName(SimulatedAnswer::Kind kind);
