// "Einstellungen" chosen twice gives one settings window; once it is closed, the next choice opens
// a fresh one.
#include "startup/single_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

TEST(SingleWindow, OpensOnceRaisesThenOpensAgainAfterClose)
{
    int made = 0;
    SingleWindow settings([&made] {
        ++made;
        return new QWidget;
    });
    settings.show();
    QWidget* first = settings.window();
    settings.show();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(settings.window(), first);
    EXPECT_TRUE(first->isVisible());

    first->close();  // deleted on close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(settings.window(), nullptr);
    settings.show();
    EXPECT_EQ(made, 2);
    settings.window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
