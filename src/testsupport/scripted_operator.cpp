/*
 * Records each operator dialog as an Interaction in call order. It answers ask() and input() from
 * FIFO queues the test fills; once a queue is empty, it falls back to the default answer or the
 * box's own default. ofKind() and messageTexts() filter the recorded list for assertions.
 */
#include "testsupport/scripted_operator.h"

void ScriptedOperator::message(const QString& text, Icon icon, const QString& title)
{
    interactions_.push_back({Kind::Message, {}, text, icon, title, {}});
}

bool ScriptedOperator::ask(const QString& key, const QString& text, Icon icon, const QString& title)
{
    // Each question takes one queued answer. For example, with one true queued and the default
    // false, the first ask returns yes and the second no.
    bool yes = defaultAnswer_;
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    }
    interactions_.push_back({Kind::Ask, key, text, icon, title, yes ? QStringLiteral("yes") : QStringLiteral("no")});
    return yes;
}

QString ScriptedOperator::input(const QString& key, const QString& prompt, const QString& title,
                                const QString& defaultValue)
{
    QString answer = defaultValue;
    if (!inputs_.empty()) {
        answer = inputs_.front();
        inputs_.pop_front();
    }
    interactions_.push_back({Kind::Input, key, prompt, Icon::None, title, answer});
    return answer;
}

void ScriptedOperator::progress(const QString& text)
{
    interactions_.push_back({Kind::Progress, {}, text, Icon::None, {}, {}});
}

std::vector<ScriptedOperator::Interaction> ScriptedOperator::ofKind(Kind kind) const
{
    std::vector<Interaction> out;
    for (const Interaction& i : interactions_) {
        if (i.kind == kind)
            out.push_back(i);
    }
    return out;
}

QStringList ScriptedOperator::messageTexts() const
{
    QStringList out;
    for (const Interaction& i : ofKind(Kind::Message))
        out << i.text;
    return out;
}
