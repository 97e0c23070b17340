// A thin owner of an SQLite connection and its prepared statements for the builder. Every value
// reaches SQL through a bound parameter; a failure throws SqliteError with SQLite's message.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace zipdb {

struct SqliteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text value or SQL NULL (an empty optional, or an empty text when made with orNull).
using OptText = std::optional<std::string>;
inline OptText orNull(std::string text) {
    return text.empty() ? OptText{} : OptText{std::move(text)};
}

class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const std::string &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds the parameters 1, 2, … in order; returns *this for chaining.
    SqliteStatement &bind(const std::string &text);
    SqliteStatement &bind(const OptText &text);
    SqliteStatement &bind(int64_t number);
    SqliteStatement &bind(int number) { return bind(static_cast<int64_t>(number)); }
    // Runs a statement that returns no rows, then resets it for the next bindings.
    void run();
    // Steps once: true while a row is available.
    bool step();
    int64_t columnInt(int col);

private:
    void check(int rc);

    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    int next_ = 1;
};

class SqliteDb {
public:
    // Creates or opens `path` for writing.
    explicit SqliteDb(const std::string &path);
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    // Runs SQL text of our own (schema, pragmas): never text from a source file.
    void exec(const std::string &sql);
    SqliteStatement prepare(const std::string &sql) { return SqliteStatement(db_, sql); }
    // Closes the connection, reporting a failure to finish the file.
    void close();

private:
    sqlite3 *db_ = nullptr;
};

}  // namespace zipdb
