#pragma once
#include "platform/database.h"

// One operation (a send, a booking): inside it each distinct lookup of master data is read once
// (Database::lookup). Never shared across operations, so what a till changes between two orders is
// always seen. Scopes nest: what an inner one read stays until the outermost ends.
class ReadOnce {
public:
    explicit ReadOnce(Database& db) : db_(db) { ++db_.readOnceDepth_; }
    ~ReadOnce()
    {
        if (--db_.readOnceDepth_ == 0)
            db_.lookups_.clear();
    }
    ReadOnce(const ReadOnce&) = delete;
    ReadOnce& operator=(const ReadOnce&) = delete;

private:
    Database& db_;
};
