#pragma once
#include <QWidget>

class QLabel;

// The keypad of a keypad handheld (LEO): digits are collected here and go out together with the
// terminating key that is pressed next.
class KeypadButtons final : public QWidget {
    Q_OBJECT
public:
    explicit KeypadButtons(QWidget* parent = nullptr);

signals:
    void entered(const QByteArray& typed, quint8 terminator);

private:
    void type(QChar digit);
    void terminate(quint8 terminator);

    QByteArray typed_;
    QLabel* shown_;
};
