/*
 * Opens a pseudo-terminal pair in raw mode and starts a reader thread that polls the master and
 * appends its bytes under the mutex. received() waits on that buffer, and the destructor stops and
 * joins the thread before closing both ends.
 */
#include "printing/pseudo_terminal_test.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // On any failure the constructor returns early with no reader thread, and ok() reports false.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        return;
    slavePath_ = QString::fromLocal8Bit(ptsname(master_));
    slave_ = ::open(slavePath_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        return;
    termios raw{};
    tcgetattr(slave_, &raw);
    // Raw mode passes bytes unchanged, without echo or line-ending translation.
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    reader_ = std::thread([this] { drain(); });
}

PseudoTerminal::~PseudoTerminal()
{
    stop_ = true;
    if (reader_.joinable())
        reader_.join();
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void PseudoTerminal::drain()
{
    char buffer[4096];
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        // The 20 ms poll timeout lets the loop notice stop_ soon after the destructor sets it.
        if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            std::lock_guard lock(mutex_);
            received_.append(buffer, n);
        }
    }
}

QByteArray PseudoTerminal::received(qsizetype count)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (received_.size() >= count || std::chrono::steady_clock::now() > giveUp)
                return received_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
