#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

// One line of the operator's status log, with the handheld it concerns (0: none). Modules below
// the start-up write their lines through this; the composition root points it at the status log.
using StatusLine = std::function<void(const QString& text, qint32 handheld)>;
