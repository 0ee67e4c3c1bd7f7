/*
 * Shows a menu-card block as a grid of tool buttons laid out by LayoutMenuCard, and each click
 * emits keyPressed with that key's scancode. showCard does nothing when the same block comes
 * again. Otherwise it deletes every old button and builds new ones. The constructor passes an
 * empty block, so generic keys show until a card arrives.
 */
#include "menu_card_keypad.h"

#include <QGridLayout>
#include <QToolButton>

MenuCardKeypad::MenuCardKeypad(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this))
{
    grid_->setSpacing(2);
    grid_->setContentsMargins(0, 0, 0, 0);
    showCard({});
}

void MenuCardKeypad::showCard(const QByteArray& block)
{
    // built_ lets the first call build even though the empty block equals the default shown_.
    if (built_ && block == shown_)
        return;
    built_ = true;
    shown_ = block;
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const MenuCardLayout layout = LayoutMenuCard(block);
    setToolTip(layout.problem.isEmpty() ? QString() : QStringLiteral("Generic keys: ") + layout.problem);
    for (const MenuCardButton& key : layout.keys) {
        auto* button = new QToolButton(this);
        button->setText(key.label);
        button->setToolTip(QStringLiteral("scancode %1").arg(key.scancode));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumWidth(24);
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * 0.8);
        button->setFont(font);
        const quint8 scancode = key.scancode;
        connect(button, &QToolButton::clicked, this, [this, scancode] { emit keyPressed(scancode); });
        grid_->addWidget(button, key.row, key.column);
    }
}
