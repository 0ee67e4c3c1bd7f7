#pragma once
#include "platform/operator_port.h"

class QLabel;
class QWidget;

// The operator port with windows: message boxes, yes/no questions, input boxes, and the splash
// window's progress label.
class DialogOperator final : public OperatorPort {
public:
    explicit DialogOperator(QWidget* parentWindow = nullptr) : parent_(parentWindow) {}

    void setParentWindow(QWidget* w) { parent_ = w; }
    // Messages shown without waiting for their OK: for work done on a handheld's behalf (printing),
    // where a box waiting for a click would stop every handheld.
    void setMessagesWait(bool wait) { messagesWait_ = wait; }
    void setProgressLabel(QLabel* label) { progressLabel_ = label; }

    void message(const QString& text, Icon icon, const QString& title) override;
    bool ask(const QString& key, const QString& text, Icon icon, const QString& title) override;
    QString input(const QString& key, const QString& prompt, const QString& title,
                  const QString& defaultValue) override;
    void progress(const QString& text) override;

private:
    QWidget* parent_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    bool messagesWait_ = true;
};
