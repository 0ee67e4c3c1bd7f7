#pragma once
#include <QTemporaryDir>
