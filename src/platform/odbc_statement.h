#pragma once
#include "platform/kept_statement.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class OdbcStatement;

// An ODBC connection as its statements see it (the handle is the driver's connection handle).
class OdbcConnection : public StatementConnection<void*, OdbcStatement> {
public:
    using StatementConnection::StatementConnection;
};

// One prepared statement on an ODBC connection, bound, run and read through ODBC's own calls.
// Its result's columns are described once, at its first run: Qt's driver described every column
// again after every run, which was over half of a PostgreSQL booking's CPU. Values are bound and
// read back as that driver binds and reads them (whole numbers by their width and sign, reals as
// double, texts as UTF-16, dates and times as such, a Null as a null value of the column's kind),
// so a result reads the same either way.
class OdbcStatement final : public KeptStatement {
public:
    // Null, with the driver's error in *failure, when the text does not prepare. A text may start
    // with `leadingResults` statements whose results are passed over (savepoints sent along with
    // the statement they guard): the statement's result is the last.
    static std::shared_ptr<OdbcStatement> prepare(const std::shared_ptr<OdbcConnection>& connection,
                                                  const QString& text, Status* failure, int leadingResults = 0);
    ~OdbcStatement() override;
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    bool alive() const override { return handle_ != nullptr; }
    bool busy() const override { return state_ != State::Idle; }
    Status start(const QVariantList& binds) override;
    bool next(Status* failure) override;
    void finish() override;
    int changes() const override;
    const ResultColumns& columns() const override { return columns_; }
    QVariant value(int column) const override;

private:
    enum class State { Idle, Running, Done };
    struct Parameter {
        QByteArray buffer;  // the value as the driver reads it, alive until the run
        qint64 indicator = 0;
    };
    OdbcStatement(std::shared_ptr<OdbcConnection> connection, void* handle, int leadingResults);
    void release();
    Status failed();
    Status bind(const QVariantList& binds);
    Status describe();
    bool readRow(Status* failure);

    std::shared_ptr<OdbcConnection> connection_;
    void* handle_;
    int leadingResults_;
    bool described_ = false;
    ResultColumns columns_;
    State state_ = State::Idle;
    std::vector<Parameter> parameters_;
    QVariantList row_;
    friend class StatementConnection<void*, OdbcStatement>;
};
