#pragma once
#include <QWidget>

class BaseStation;

// One handheld's display, drawn twice its size; a tap on a touch button touches it, a tap while
// a message box is shown closes the box.
class DisplayWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScale = 2;

    DisplayWidget(BaseStation& station, qint32 handheld, QWidget* parent = nullptr);
    QSize sizeHint() const override;

signals:
    void buttonTouched(qint32 code);
    void messageDismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    BaseStation& station_;
    const qint32 handheld_;
};
