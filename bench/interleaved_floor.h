#pragma once
// The floor measured between a benchmark's own runs, so that both meet the disk of the same
// minutes (on a shared machine its sync latency changes from one to the next): the writes of one
// run of the benchmark, replayed through EngineFloor on a demo database of its own.
#include "demo_loader.h"
#include "engine_floor.h"
#include "platform/database.h"
#include "schema_builder.h"
#include "statement_dump.h"

#include <string>
#include <vector>

class InterleavedFloor {
public:
    // Takes the writes of `run`, one untimed run of the benchmark's on `db`, and opens a new demo
    // database in `folder` to replay them on, with `saves` archive saves a run.
    template <typename Run>
    bool prepare(Database& db, const QString& folder, int saves, Run&& run, std::string* error)
    {
        QStringList writes;
        for (const QString& statement : StatementsOf(db, run)) {
            if (statement.startsWith(u"INSERT") || statement.startsWith(u"UPDATE") || statement.startsWith(u"DELETE"))
                writes << statement;
        }
        if (writes.isEmpty()) {
            *error = "the run wrote nothing";
            return false;
        }
        const QString path = folder + QStringLiteral("floor.db");
        if (const Status made = makeDemoDatabase(path); !made.ok()) {
            *error = made.text().toStdString();
            return false;
        }
        return engine_.open(path.toStdString(), writes.join(u'\n').toStdString(), folder.toStdString(), saves, error);
    }

    // One timed floor run, kept for the figures.
    bool measure(std::string* error)
    {
        const long long us = engine_.timedRunUs(error);
        if (us < 0)
            return false;
        milliseconds_.push_back(double(us) / 1000);
        return true;
    }
    double medianMs() const { return RankedValue(milliseconds_, 0.5); }
    double p99Ms() const { return RankedValue(milliseconds_, 0.99); }

private:
    static Status makeDemoDatabase(const QString& path)
    {
        Database demo;
        Status r = demo.open({DbEngine::Sqlite, path, {}, {}, 0});
        if (r.ok())
            r = createSchema(demo);
        if (r.ok())
            r = loadDemoData(demo);
        return r;
    }

    EngineFloor engine_;
    std::vector<double> milliseconds_;
};
