#pragma once
#include "common/status_line.h"

#include <QString>

class Clock;
class Database;
class HandheldScreens;
struct HandheldSession;

// An Ordercard read at a handheld whose reader was armed by "Karte: Bestellen" / "Karte:
// Kassieren": the card's customer (created on its first read) becomes the session's customer and
// table, and the order or checkout screen opens as the key asked. A customer that cannot be created
// opens nothing: orders must not hang on a customer who does not exist.
struct OrdercardReading {
    Database& db;
    const Clock& clock;
    HandheldScreens& screens;
    StatusLine logStatus;

    void Read(HandheldSession& session, qint32 resultCode, const QString& cardNumber) const;
};
