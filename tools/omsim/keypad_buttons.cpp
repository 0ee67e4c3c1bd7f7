/*
 * Lets the user type on a keypad handheld's keys. Digits collect in typed_ and show in the label,
 * and C clears both. Each terminator key emits entered with the digits so far and its scancode,
 * then starts over empty.
 */
#include "keypad_buttons.h"

#include "handheld_input.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Terminating keys in the order they are laid out, by their names in handheld_input.
constexpr const char* kTerminatorKeys[] = {"OK", "ENTER", "ESC", "F2", "F4", "UP", "DOWN",
                                           "PLUS", "MINUS", "T2", "T26"};

}  // namespace

KeypadButtons::KeypadButtons(QWidget* parent) : QWidget(parent), shown_(new QLabel(this))
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    shown_->setFrameShape(QFrame::Panel);
    shown_->setMinimumHeight(20);
    grid->addWidget(shown_, 0, 0, 1, 6);

    const auto addKey = [&](const QString& text, int row, int column, auto onClick) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this, onClick);
        grid->addWidget(button, row, column);
    };
    for (int d = 0; d < 10; ++d) {
        const QChar digit(u'0' + d);
        // Digits 1 to 9 fill rows 1 to 3, columns 0 to 2; 0 takes place 9, row 4 column 0, beside
        // C.
        const int place = d == 0 ? 9 : d - 1;
        addKey(QString(digit), 1 + place / 3, place % 3, [this, digit] { type(digit); });
    }
    addKey(QStringLiteral("C"), 4, 1, [this] {
        typed_.clear();
        shown_->clear();
    });
    int i = 0;
    for (const char* name : kTerminatorKeys) {
        // Every name in kTerminatorKeys appears in handheld_input's table, so the dereference
        // finds a value. The 11 keys fill columns 3 to 5 over rows 1 to 4.
        const quint8 scan = *KeypadTerminator(QLatin1String(name));
        addKey(QLatin1String(name), 1 + i / 3, 3 + i % 3, [this, scan] { terminate(scan); });
        ++i;
    }
}

void KeypadButtons::type(QChar digit)
{
    typed_.append(char(digit.unicode()));
    shown_->setText(QString::fromLatin1(typed_));
}

void KeypadButtons::terminate(quint8 terminator)
{
    // exchange hands over the digits and empties typed_ in one step, so pressing F2 alone emits an
    // empty entry.
    emit entered(std::exchange(typed_, {}), terminator);
    shown_->clear();
}
