#pragma once
#include "platform/operator_port.h"

#include <QList>
#include <QString>

// What `gwoman --check` found: one line per finding, and whether the installation may start.
class CheckReport final : public OperatorPort {
public:
    enum class Level { Ok, Note, Warning, Error };
    struct Finding {
        Level level;
        QString text;
    };

    void add(Level level, const QString& text) { findings_.append({level, text}); }
    const QList<Finding>& findings() const { return findings_; }
    bool hasErrors() const;
    // "OK       text", "HINWEIS  text", "WARNUNG  text", "FEHLER   text", one a line.
    QString text() const;

    // The start sequence reports through the operator port; a check asks nobody and changes
    // nothing it is asked about.
    void message(const QString& text, Icon icon, const QString& title) override;
    bool ask(const QString& key, const QString& text, Icon icon, const QString& title) override;
    QString input(const QString& key, const QString& prompt, const QString& title,
                  const QString& defaultValue) override;
    void progress(const QString&) override {}

private:
    QList<Finding> findings_;
};

// A message of several lines as one line of the report.
QString OneLine(QString text);
