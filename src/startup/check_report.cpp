/*
 * Collects the start check's findings as a level and a one-line text, and answers the operator
 * port without asking anyone. message becomes a finding whose level follows its icon. ask records
 * a warning and answers no. input returns the default and records nothing.
 */
#include "startup/check_report.h"

#include <algorithm>

namespace {

QString levelLabel(CheckReport::Level level)
{
    switch (level) {
    // The labels are padded to nine characters so that the texts line up.
    case CheckReport::Level::Ok: return QStringLiteral("OK       ");
    case CheckReport::Level::Note: return QStringLiteral("HINWEIS  ");
    case CheckReport::Level::Warning: return QStringLiteral("WARNUNG  ");
    case CheckReport::Level::Error: break;
    }
    // Error, and any value outside the enum, print as FEHLER.
    return QStringLiteral("FEHLER   ");
}

}  // namespace

QString OneLine(QString text)
{
    // simplified() then collapses runs of whitespace and trims the ends, so " a\r\n  b " gives "a
    // b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    return text.simplified();
}

bool CheckReport::hasErrors() const
{
    return std::any_of(findings_.begin(), findings_.end(), [](const Finding& f) { return f.level == Level::Error; });
}

QString CheckReport::text() const
{
    QString out;
    for (const Finding& f : findings_)
        out += levelLabel(f.level) + f.text + u'\n';
    return out;
}

void CheckReport::message(const QString& text, Icon icon, const QString& title)
{
    const Level level = icon == Icon::Critical      ? Level::Error
                        : icon == Icon::Exclamation ? Level::Warning
                                                    : Level::Note;
    add(level, OneLine(title.isEmpty() ? text : title + QStringLiteral(": ") + text));
}

bool CheckReport::ask(const QString& key, const QString& text, Icon icon, const QString& title)
{
    // Returning false answers no. The key goes into the text so that the report names what was
    // asked.
    add(Level::Warning, OneLine(text) + QStringLiteral(" (beim Start: HEADLESS/") + key + u')');
    return false;
}

QString CheckReport::input(const QString& key, const QString& prompt, const QString& title,
                           const QString& defaultValue)
{
    return defaultValue;
}

