#pragma once
// A pseudo-terminal pair for serial-port tests: the engine opens the slave by its path, the test
// reads on the master what a printer would have received.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return master_ >= 0 && slave_ >= 0; }
    const QString& slavePath() const { return slavePath_; }

    // Everything received so far, once at least `count` bytes are there (or the wait gave up).
    QByteArray received(qsizetype count);

private:
    void drain();

    int master_ = -1;
    int slave_ = -1;  // kept open so the master never sees the line hang up between prints
    QString slavePath_;
    std::mutex mutex_;
    QByteArray received_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};
