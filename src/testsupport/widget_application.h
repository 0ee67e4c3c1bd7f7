#pragma once
// A widget application for a whole test program (offscreen unless a platform is set), created
// before the first test and destroyed before static destruction, when the platform plugin can
// still be unloaded. Serial ports, sockets, windows and pages all find it.
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

class WidgetApplication final : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

// In one source file of a test program: GW_WIDGET_TEST_APPLICATION();
#define GW_WIDGET_TEST_APPLICATION()                                                                     \
    [[maybe_unused]] static const auto* const gwWidgetApplication =                                   \
        ::testing::AddGlobalTestEnvironment(new WidgetApplication)
