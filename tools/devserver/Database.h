// A SQLite file with statements whose values are always bound, never spliced into the SQL text.
//
//   Database db("dev.sqlite");
//   db.Run("INSERT INTO plans (name) VALUES (?)", {Value("车")});
//   for (const Row& row : db.Query("SELECT id, name FROM plans WHERE owner = ?", {Value(7)})) ...
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace devserver {

using Value = std::variant<std::nullptr_t, int64_t, std::string>;

struct Row {
    std::vector<Value> columns;
    int64_t Int(size_t i) const;
    std::string Text(size_t i) const;
};

class Database {
public:
    // Opens or creates the file in write-ahead-log mode, where a writer waits up to 10 s for another
    // connection's transaction; throws std::runtime_error when it cannot.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with its values bound in order; throws std::runtime_error on failure.
    void Run(const std::string& sql, const std::vector<Value>& values = {});
    std::vector<Row> Query(const std::string& sql, const std::vector<Value>& values = {});
    int64_t LastInsertId() const;
    // Rows changed by the last statement.
    int Changes() const;
    // Runs the change in one transaction: committed when it returns, rolled back when it throws.
    void InTransaction(const std::function<void()>& change);

private:
    sqlite3* db_ = nullptr;
};

}  // namespace devserver
