#pragma once
#include "menu_card_layout.h"

#include <QWidget>

class QGridLayout;

// The printed menu card of a touch handheld as a field of keys; a key sends its scancode.
class MenuCardKeypad final : public QWidget {
    Q_OBJECT
public:
    explicit MenuCardKeypad(QWidget* parent = nullptr);
    // Rebuilds the keys from a menu-card block (generic keys when it cannot be read).
    void showCard(const QByteArray& block);

signals:
    void keyPressed(quint8 scancode);

private:
    QGridLayout* grid_;
    QByteArray shown_;
    bool built_ = false;
};
