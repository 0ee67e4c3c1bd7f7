/*
 * Splits standard input into lines as data arrives, without blocking the event loop. Each read
 * appends to a buffer and emits every complete line without its newline.
 */
#include "stdin_lines.h"

#include <QSocketNotifier>
#include <cerrno>
#include <unistd.h>

StdinLines::StdinLines(QObject* parent)
    : QObject(parent), notifier_(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(notifier_, &QSocketNotifier::activated, this, &StdinLines::readAvailable);
}

void StdinLines::readAvailable()
{
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    // At end of input or on a hard error, stops notifications, emits an unterminated last line,
    // then emits ended once.
    if (n <= 0) {
        notifier_->setEnabled(false);
        if (!partial_.isEmpty())
            emit line(std::exchange(partial_, {}));
        emit ended();
        return;
    }
    partial_.append(buffer, n);
    qsizetype end;
    while ((end = partial_.indexOf('\n')) >= 0) {
        const QByteArray one = partial_.left(end);
        partial_.remove(0, end + 1);
        emit line(one);
    }
}
