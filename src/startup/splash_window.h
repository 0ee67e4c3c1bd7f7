#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

// The start-up window: the version in its caption and a progress label while the start sequence
// runs; its OK button stays hidden then.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    QLabel* progressLabel() const { return progress_; }

private:
    QLabel* progress_;
    QPushButton* ok_;
};
