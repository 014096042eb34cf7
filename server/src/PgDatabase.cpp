/*
 * Implements a SQL session over one libpqxx connection. Statements run in the open transaction if
 * begin has started one, otherwise in a one-off nontransaction. Queries, scripts, begin and commit
 * pass through guarded, which turns libpqxx exceptions into the program's own error types, drops
 * the transaction and marks the session broken where the connection should not be used again;
 * healthy reports that mark.
 */
#include "PgDatabase.h"

#include <pqxx/pqxx>

#include <unordered_map>

namespace {

class PgSession : public SqlSession {
public:
    explicit PgSession(const std::string& url) try : connection_(url) {
        // Our statements are short index look-ups whose best plan does not depend on the
        // values; planning them anew at every execution would cost more than running them.
        pqxx::nontransaction setup(connection_);
        setup.exec("SET plan_cache_mode = force_generic_plan");
    } catch (const std::exception& e) {
        throw SqlError(std::string("cannot connect to PostgreSQL: ") + e.what());
    }

    Dialect dialect() const override { return Dialect::Postgres; }
    bool healthy() const override { return !broken_ && connection_.is_open(); }
    // Runs as ordinary SQL, so inside a transaction that is rolled back the new limits are undone
    // too. A statement that runs into either limit surfaces as SqlBusy.
    void limitWaits(std::chrono::milliseconds limit) override {
        waitLimit_ = limit;
        const std::string ms = std::to_string(limit.count());
        script("SET statement_timeout = " + ms + "; SET lock_timeout = " + ms);
    }

    SqlRows query(const std::string& sql, const SqlParams& params) override {
        return guarded([&] {
            const std::string& name = prepared(sql);
            // The dynamic parameters refer to this vector instead of copying it, so it must live
            // until the statement has run.
            std::vector<std::string> values;
            values.reserve(params.size());
            for (const auto& p : params) {
                values.push_back(std::holds_alternative<long long>(p) ? std::to_string(std::get<long long>(p))
                                                                      : std::get<std::string>(p));
            }
            const auto dynamic = pqxx::prepare::make_dynamic_params(values);
            pqxx::result result;
            // libpqxx allows one transaction object at a time on a connection, so the one-off is
            // created only when work_ is empty.
            if (work_) {
                result = work_->exec_prepared(name, dynamic);
            } else {
                pqxx::nontransaction once(connection_);
                result = once.exec_prepared(name, dynamic);
            }
            return toRows(result);
        });
    }

    void script(const std::string& sql) override {
        guarded([&] {
            if (work_) {
                work_->exec(sql);
            } else {
                pqxx::nontransaction once(connection_);
                once.exec(sql);
            }
            return 0;
        });
    }

    void begin() override {
        guarded([&] {
            work_ = std::make_unique<pqxx::work>(connection_);
            return 0;
        });
    }

    void commit() override {
        guarded([&] {
            // Moved out first, so work_ is empty whether the commit succeeds or throws.
            auto work = std::move(work_);
            if (work) work->commit();
            return 0;
        });
    }

    void rollback() override {
        // Nothing is left to abort when guarded has already dropped the transaction after a failed
        // statement.
        if (!work_) return;
        try {
            work_->abort();
        } catch (const std::exception&) {
            broken_ = true;
        }
        work_.reset();
    }

private:
    // Runs f and translates what it throws. The transaction_rollback handler must stay above the
    // one for sql_error, its base class, or conflicts would no longer come out as SqlRetryable.
    template <typename F>
    auto guarded(F&& f) -> decltype(f()) {
        try {
            return f();
        } catch (const pqxx::transaction_rollback& e) {
            work_.reset();
            throw SqlRetryable(e.what());
        } catch (const pqxx::broken_connection& e) {
            broken_ = true;
            work_.reset();
            throw SqlError(e.what());
        } catch (const pqxx::in_doubt_error& e) {
            // The connection was lost during the commit, so its outcome is unknown. It is not
            // reported as retryable, because a second run could apply the work twice.
            broken_ = true;
            work_.reset();
            throw SqlError(e.what());
        } catch (const pqxx::sql_error& e) {
            // Any failed statement aborts the transaction on the server; drop ours too.
            work_.reset();
            // query_canceled, lock_not_available: the statement or lock wait ran past its limit
            if (e.sqlstate() == "57014" || e.sqlstate() == "55P03") throw SqlBusy(e.what());
            // read_only_sql_transaction, insufficient_privilege: this session keeps the
            // defaults it started with, so a fresh one is opened once writes come back
            // (libpqxx names the second by its class only)
            if (e.sqlstate() == "25006" || e.sqlstate() == "42501" ||
                dynamic_cast<const pqxx::insufficient_privilege*>(&e)) {
                broken_ = true;
                throw SqlReadOnly(e.what());
            }
            throw SqlError(e.what());
        }
    }

    // Prepares each distinct SQL text once per connection, as s0, s1 and so on. The entry is added
    // only after prepare succeeds, and the returned reference stays valid because an unordered_map
    // does not move its elements when it grows.
    const std::string& prepared(const std::string& sql) {
        const auto it = names_.find(sql);
        if (it != names_.end()) return it->second;
        const std::string name = "s" + std::to_string(names_.size());
        connection_.prepare(name, sql);
        return names_.emplace(sql, name).first->second;
    }

    // Copies the cells, so the rows outlive the result; NULL becomes nullopt and stays distinct
    // from an empty string.
    static SqlRows toRows(const pqxx::result& result) {
        SqlRows rows;
        rows.reserve(result.size());
        for (const auto& r : result) {
            SqlRow row;
            row.cells.reserve(r.size());
            for (const auto& f : r) {
                if (f.is_null()) {
                    row.cells.emplace_back(std::nullopt);
                } else {
                    row.cells.emplace_back(std::string(f.c_str(), f.size()));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    pqxx::connection connection_;
    // Declared after connection_ so that it is destroyed first: a transaction must not outlive its
    // connection.
    std::unique_ptr<pqxx::work> work_;
    std::unordered_map<std::string, std::string> names_;
    bool broken_ = false;
};

} // namespace

std::unique_ptr<SqlSession> PgDatabase::connect() { return std::make_unique<PgSession>(url_); }
