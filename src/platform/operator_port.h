#pragma once
#include <QString>

// The only way the core reaches the person at the till: message boxes, yes/no questions, input
// boxes and a progress text. The window build shows dialogs; headless, messages become log lines and
// questions are answered from configuration; tests record and answer from a script.
class OperatorPort {
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };

    virtual ~OperatorPort() = default;

    virtual void message(const QString& text, Icon icon, const QString& title = {}) = 0;
    // `key` names the question for headless answers (see docs/configuration.md).
    virtual bool ask(const QString& key, const QString& text, Icon icon, const QString& title = {}) = 0;
    virtual QString input(const QString& key, const QString& prompt, const QString& title,
                          const QString& defaultValue) = 0;
    // Start-up progress (the splash window's label) and long-running work.
    virtual void progress(const QString& text) = 0;
};
