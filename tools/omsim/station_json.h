#pragma once
#include "handheld.h"

#include <QJsonArray>
#include <QJsonObject>

// The JSON forms of what the gateway sends and of a handheld's state, as script mode prints them
// (docs/omsim.md). Byte strings are upper-case hex without blanks.

QJsonObject ScreenOpToJson(const wire::ScreenOp& op);
QJsonObject EventToJson(const wire::Message& event);
QJsonObject HandheldToJson(const Handheld& handheld);
QJsonArray ListsToJson(const ListCatalog& lists);
QJsonObject ListToJson(const ListDefinition& list);
QString HexText(const QByteArray& bytes);
