/*
 * Puts the operator port's calls on screen as Qt dialogs over the parent window: messages either
 * block until OK or show and return at once, questions and inputs always block, and progress goes
 * to a label if one is set.
 */
#include "startup/operator_dialog.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(OperatorPort::Icon icon)
{
    switch (icon) {
    case OperatorPort::Icon::Information: return QMessageBox::Information;
    case OperatorPort::Icon::Exclamation: return QMessageBox::Warning;
    case OperatorPort::Icon::Critical: return QMessageBox::Critical;
    case OperatorPort::Icon::Question: return QMessageBox::Question;
    case OperatorPort::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString titleOr(const QString& title)
{
    // An empty title takes the application's name.
    return title.isEmpty() ? QApplication::applicationName() : title;
}

}  // namespace

void DialogOperator::message(const QString& text, Icon icon, const QString& title)
{
    if (!messagesWait_) {
        auto* box = new QMessageBox(boxIcon(icon), titleOr(title), text, QMessageBox::Ok, parent_);
        // Without waiting, the box lives on the heap and deletes itself when closed, so the call
        // returns while it is still open.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
        return;
    }
    QMessageBox box(boxIcon(icon), titleOr(title), text, QMessageBox::Ok, parent_);
    box.exec();
}

bool DialogOperator::ask(const QString&, const QString& text, Icon icon, const QString& title)
{
    QMessageBox box(boxIcon(icon), titleOr(title), text, QMessageBox::Yes | QMessageBox::No, parent_);
    // Only Yes gives true; the key is not used here.
    return box.exec() == QMessageBox::Yes;
}

QString DialogOperator::input(const QString&, const QString& prompt, const QString& title,
                              const QString& defaultValue)
{
    // A cancelled dialog gives a null string.
    return QInputDialog::getText(parent_, titleOr(title), prompt, QLineEdit::Normal, defaultValue);
}

void DialogOperator::progress(const QString& text)
{
    if (progressLabel_) {
        progressLabel_->setText(text);
        // Painted now, so the text shows even if the caller does not return to the event loop
        // meanwhile.
        progressLabel_->repaint();
    }
}
