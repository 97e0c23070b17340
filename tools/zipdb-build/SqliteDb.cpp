/*
 * Owns an SQLite connection and the statements prepared on it, and turns SQLite's error codes into
 * SqliteError carrying the connection's message. A statement binds its parameters by a running
 * index that starts at 1. run steps the statement to the end, then resets it and clears its
 * bindings so it can be bound again from parameter 1. Each statement keeps the connection's raw
 * pointer, so statements must be destroyed before the SqliteDb is closed.
 */
#include "SqliteDb.h"

#include <sqlite3.h>

namespace zipdb {

SqliteStatement::SqliteStatement(sqlite3 *db, const std::string &sql) : db_(db) {
    check(sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::check(int rc) {
    // SQLITE_ROW and SQLITE_DONE are results rather than failures, which lets step use the same
    // check.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) throw SqliteError(sqlite3_errmsg(db_));
}

SqliteStatement &SqliteStatement::bind(const std::string &text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the bind.
    check(sqlite3_bind_text(stmt_, next_++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement &SqliteStatement::bind(const OptText &text) {
    if (text) return bind(*text);
    check(sqlite3_bind_null(stmt_, next_++));
    return *this;
}

SqliteStatement &SqliteStatement::bind(int64_t number) {
    check(sqlite3_bind_int64(stmt_, next_++, number));
    return *this;
}

void SqliteStatement::run() {
    // Any rows the statement returns are stepped through and discarded.
    while (step()) {
    }
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    next_ = 1;
}

bool SqliteStatement::step() {
    int rc = sqlite3_step(stmt_);
    check(rc);
    return rc == SQLITE_ROW;
}

int64_t SqliteStatement::columnInt(int col) {
    return sqlite3_column_int64(stmt_, col);
}

SqliteDb::SqliteDb(const std::string &path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a connection. Its message is taken before closing it;
        // without a connection the message comes from the code.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(message);
    }
}

SqliteDb::~SqliteDb() {
    sqlite3_close(db_);
}

void SqliteDb::exec(const std::string &sql) {
    char *message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite's own message is freed with sqlite3_free after it is copied; when there is none,
        // the connection's message is used.
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw SqliteError(text);
    }
}

void SqliteDb::close() {
    // db_ is cleared only on success, so the destructor's close after a successful close() gets a
    // null pointer.
    if (sqlite3_close(db_) != SQLITE_OK) throw SqliteError(sqlite3_errmsg(db_));
    db_ = nullptr;
}

}  // namespace zipdb
