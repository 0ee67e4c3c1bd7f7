#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

// A window the operator opens from a menu at most once: asking again brings the open one to the
// front instead of stacking a second copy whose saves would overwrite the first's.
class SingleWindow {
public:
    using Factory = std::function<QWidget*()>;
    explicit SingleWindow(Factory make) : make_(std::move(make)) {}

    // Opens the window, or raises the one already open. It is deleted when the operator closes it.
    void show();
    QWidget* window() const { return open_; }

private:
    Factory make_;
    QPointer<QWidget> open_;
};
