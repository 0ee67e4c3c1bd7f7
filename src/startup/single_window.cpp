/*
 * Opens one window per factory; once it is deleted on close, the next show builds a new one.
 */
#include "startup/single_window.h"

void SingleWindow::show()
{
    if (!open_) {
        open_ = make_();
        open_->setAttribute(Qt::WA_DeleteOnClose);
    }
    open_->show();
    open_->raise();
    open_->activateWindow();
}
