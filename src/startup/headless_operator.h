#pragma once
#include "platform/operator_port.h"
#include "startup/status_log.h"

#include "platform/ini_file.h"

// The operator port of a gateway without windows: messages and progress become status-log lines;
// questions take the answer configured for them (section HEADLESS of WIRTEX.INI, JA/NEIN), else No.
class HeadlessOperator final : public OperatorPort {
public:
    explicit HeadlessOperator(StatusLog& log) : log_(log) {}

    // Answers are read when asked, so the file may be fixed without a restart of the tooling.
    void setAnswerFile(const IniFile* ini) { ini_ = ini; }

    void message(const QString& text, Icon icon, const QString& title) override;
    bool ask(const QString& key, const QString& text, Icon icon, const QString& title) override;
    QString input(const QString& key, const QString& prompt, const QString& title,
                  const QString& defaultValue) override;
    void progress(const QString& text) override;

private:
    StatusLog& log_;
    const IniFile* ini_ = nullptr;

    QString configured(const QString& key) const;
};
