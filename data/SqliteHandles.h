#pragma once
// Owning wrappers for the three SQLite objects the record database touches: a
// connection, a prepared statement and a result table read by sqlite3_get_table.
// Each frees its object in its destructor, so no early return leaks one; copying is
// deleted, moving hands the object over. A wrapper is used by one thread at a time.
#include <sqlite3.h>

namespace tunelore_data {

// An open connection, or none. Destroying an open one closes it (sqlite3_close_v2,
// which also copes with statements still alive elsewhere).
class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection() { reset(); }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    SqliteConnection(SqliteConnection&& o) noexcept : db_(o.db_) { o.db_ = nullptr; }
    SqliteConnection& operator=(SqliteConnection&& o) noexcept;

    // Closes the current connection (if any), then opens or creates the file at path.
    // Returns SQLite's code; on failure no connection is kept.
    int open(const char* path);
    // Closes the connection and returns SQLite's code; 0 when none was open. The
    // connection is forgotten only when closing succeeded.
    int close();
    // Closes without reporting (destructor, re-open).
    void reset();

    sqlite3* get() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }

private:
    sqlite3* db_ = nullptr;
};

// One prepared statement; finalized on destruction.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Prepares sql on db; returns SQLite's code.
    int prepare(sqlite3* db, const char* sql);
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The rows of one query as text, in the layout sqlite3_get_table gives: the column
// names first, then the cells row by row. A NULL cell is a null pointer.
class SqliteResultTable {
public:
    SqliteResultTable() = default;
    ~SqliteResultTable() { release(); }
    SqliteResultTable(const SqliteResultTable&) = delete;
    SqliteResultTable& operator=(const SqliteResultTable&) = delete;

    // Runs sql on db and keeps its rows (releasing earlier ones); returns SQLite's code.
    int query(sqlite3* db, const char* sql);
    void release();

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // The cell of row r, column c (both from 0); null for a NULL value or out of range.
    const char* cell(int r, int c) const;

private:
    char** cells_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace tunelore_data
