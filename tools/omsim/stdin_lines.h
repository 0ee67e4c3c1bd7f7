#pragma once
#include <QObject>

class QSocketNotifier;

// Standard input, line by line, from the event loop.
class StdinLines final : public QObject {
    Q_OBJECT
public:
    explicit StdinLines(QObject* parent = nullptr);

signals:
    void line(const QByteArray& line);
    void ended();

private:
    void readAvailable();

    QSocketNotifier* notifier_;
    QByteArray partial_;
};
