/*
 * Builds the start-up window: a centred caption with the version, a progress label for start
 * messages, and a hidden OK button that closes the window.
 */
#include "startup/splash_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen)
{
    setWindowTitle(QStringLiteral("Version ") + QStringLiteral(GW_VERSION));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Korvex Orderman-Server\nVersion ") + QStringLiteral(GW_VERSION), this);
    caption->setAlignment(Qt::AlignCenter);
    progress_ = new QLabel(this);
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setMinimumWidth(360);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->hide();
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(caption);
    layout->addWidget(progress_);
    layout->addWidget(ok_);
}
