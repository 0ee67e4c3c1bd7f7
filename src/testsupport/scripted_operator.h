#pragma once
#include "platform/operator_port.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

// The operator of a test: records every dialog in order and answers questions and input boxes from
// queued answers, then from a default (questions: `defaultAnswer`; inputs: the box's own default).
class ScriptedOperator final : public OperatorPort {
public:
    enum class Kind { Message, Ask, Input, Progress };

    struct Interaction {
        Kind kind;
        QString key;     // Ask, Input
        QString text;    // message text, question, prompt or progress text
        Icon icon = Icon::None;
        QString title;
        QString answer;  // Ask: "yes"/"no"; Input: the text given back
    };

    void message(const QString& text, Icon icon, const QString& title = {}) override;
    bool ask(const QString& key, const QString& text, Icon icon, const QString& title = {}) override;
    QString input(const QString& key, const QString& prompt, const QString& title,
                  const QString& defaultValue) override;
    void progress(const QString& text) override;

    void queueAnswer(bool yes) { answers_.push_back(yes); }
    void queueInput(const QString& text) { inputs_.push_back(text); }
    void setDefaultAnswer(bool yes) { defaultAnswer_ = yes; }

    const std::vector<Interaction>& interactions() const { return interactions_; }
    std::vector<Interaction> ofKind(Kind kind) const;
    QStringList messageTexts() const;
    void clear() { interactions_.clear(); }

private:
    std::vector<Interaction> interactions_;
    std::deque<bool> answers_;
    std::deque<QString> inputs_;
    bool defaultAnswer_ = false;
};
