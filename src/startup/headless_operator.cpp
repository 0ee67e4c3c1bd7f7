/*
 * Answers OperatorPort without a screen. Messages and progress become single lines in a StatusLog.
 * Questions and inputs are answered from the HEADLESS section of the INI file by key, falling back
 * to no and to the default value. Each answer is logged with what was asked.
 */
#include "startup/headless_operator.h"

namespace {

QString iconLabel(OperatorPort::Icon icon)
{
    switch (icon) {
    case OperatorPort::Icon::Critical: return QStringLiteral("FEHLER: ");
    case OperatorPort::Icon::Exclamation: return QStringLiteral("WARNUNG: ");
    case OperatorPort::Icon::Information: return QStringLiteral("HINWEIS: ");
    case OperatorPort::Icon::Question: return QStringLiteral("FRAGE: ");
    case OperatorPort::Icon::None: break;
    }
    return {};
}

StatusLog::Priority priorityOf(OperatorPort::Icon icon)
{
    switch (icon) {
    case OperatorPort::Icon::Critical: return StatusLog::Priority::Error;
    case OperatorPort::Icon::Exclamation: return StatusLog::Priority::Warning;
    // Question and None are logged as Info.
    default: return StatusLog::Priority::Info;
    }
}

// Dialog texts carry CR LF; a log line is one line.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    text.replace(u'\n', QStringLiteral(" | "));
    return text;
}

}  // namespace

QString HeadlessOperator::configured(const QString& key) const
{
    // Without an INI file every key reads empty, so ask answers no and input returns its default.
    return ini_ ? ini_->read(QStringLiteral("HEADLESS"), key).trimmed() : QString();
}

void HeadlessOperator::message(const QString& text, Icon icon, const QString& title)
{
    log_.log(iconLabel(icon) + (title.isEmpty() ? QString() : title + QStringLiteral(": ")) + oneLine(text), 0,
             priorityOf(icon));
}

bool HeadlessOperator::ask(const QString& key, const QString& text, Icon icon, const QString& title)
{
    const QString answer = configured(key).toUpper();
    // The comparison runs after toUpper, so "ja" and "yes" count as yes. "Y", an empty value and
    // anything else count as no.
    const bool yes = answer == u"JA" || answer == u"J" || answer == u"YES" || answer == u"1";
    log_.log(iconLabel(Icon::Question) + oneLine(text) + QStringLiteral(" -> ") + (yes ? "Ja" : "Nein")
             + QStringLiteral(" (HEADLESS/") + key + u')');
    return yes;
}

QString HeadlessOperator::input(const QString& key, const QString& prompt, const QString& title,
                                const QString& defaultValue)
{
    QString answer = configured(key);
    if (answer.isEmpty())
        answer = defaultValue;
    log_.log(QStringLiteral("EINGABE: ") + oneLine(prompt) + QStringLiteral(" -> ") + answer);
    return answer;
}

void HeadlessOperator::progress(const QString& text) { log_.log(text); }
