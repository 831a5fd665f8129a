#include "Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace devserver {

namespace {

// Finalizes the statement on every way out of Query, the throwing ones included. Finalizing null
// does nothing, so a failed prepare needs no case of its own.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// The message belongs to the connection's latest failure, so this must run before any other call
// on db.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

}  // namespace

// Null and text both read as 0, even a text such as "12"; a column past the end throws
// std::out_of_range.
int64_t Row::Int(size_t i) const {
    const Value& v = columns.at(i);
    return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0;
}

std::string Row::Text(size_t i) const {
    const Value& v = columns.at(i);
    if (std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
    if (std::holds_alternative<int64_t>(v)) return std::to_string(std::get<int64_t>(v));
    return {};
}

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        // SQLite hands out a handle even when opening fails, unless memory ran out. The message
        // must be copied before the close, and the close is needed here because the destructor
        // does not run for a constructor that throws.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    Run("PRAGMA journal_mode = WAL");
    // SQLite's default is not to enforce foreign keys, and the setting lasts only for the
    // connection, so each opening turns it on.
    Run("PRAGMA foreign_keys = ON");
}

Database::~Database() { sqlite3_close(db_); }

std::vector<Row> Database::Query(const std::string& sql, const std::vector<Value>& values) {
    Statement statement;
    // One statement per call: SQLite compiles the first, and the null tail pointer drops whatever
    // follows it.
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement.handle, nullptr) != SQLITE_OK)
        Fail(db_, sql);
    for (size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers its parameters from 1.
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        if (std::holds_alternative<int64_t>(values[i])) {
            rc = sqlite3_bind_int64(statement.handle, index, std::get<int64_t>(values[i]));
        } else if (std::holds_alternative<std::string>(values[i])) {
            const std::string& text = std::get<std::string>(values[i]);
            rc = sqlite3_bind_text(statement.handle, index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(statement.handle, index);
        }
        if (rc != SQLITE_OK) Fail(db_, sql);
    }
    std::vector<Row> rows;
    for (;;) {
        const int rc = sqlite3_step(statement.handle);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail(db_, sql);
        Row row;
        for (int c = 0; c < sqlite3_column_count(statement.handle); ++c) {
            switch (sqlite3_column_type(statement.handle, c)) {
                case SQLITE_INTEGER:
                    row.columns.emplace_back(static_cast<int64_t>(sqlite3_column_int64(statement.handle, c)));
                    break;
                case SQLITE_NULL: row.columns.emplace_back(nullptr); break;
                default: {
                    // Text, blobs and floating-point numbers all come out as strings. The blob is
                    // fetched before its length because the fetch may convert the value, and it is
                    // null for an empty value.
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement.handle, c));
                    row.columns.emplace_back(std::string(
                        bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(statement.handle, c))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void Database::Run(const std::string& sql, const std::vector<Value>& values) { Query(sql, values); }

int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

void Database::InTransaction(const std::function<void()>& change) {
    // IMMEDIATE takes the write lock at the start, so no other connection can write between what
    // the change reads and what it writes. Calls cannot be nested, since SQLite refuses a BEGIN
    // inside a transaction.
    Run("BEGIN IMMEDIATE");
    try {
        change();
    } catch (...) {
        Run("ROLLBACK");
        throw;
    }
    Run("COMMIT");
}

}  // namespace devserver
