/*
 * Ties SQLite's connection, statement and result table to the life of C++ objects. Each wrapper
 * frees what it holds before it takes something new, so it can be used again.
 */
#include "data/SqliteHandles.h"

namespace tunelore_data {

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& o) noexcept {
    // Without this test, moving an object onto itself would close its own connection.
    if (this != &o) {
        reset();
        db_ = o.db_;
        o.db_ = nullptr;
    }
    return *this;
}

int SqliteConnection::open(const char* path) {
    reset();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when opening failed; it must still be closed.
        sqlite3_close_v2(raw);
        return rc;
    }
    db_ = raw;
    return rc;
}

int SqliteConnection::close() {
    if (!db_) return SQLITE_OK;
    // sqlite3_close refuses with SQLITE_BUSY while statements are unfinished; the handle is then
    // kept so that closing can be tried again.
    const int rc = sqlite3_close(db_);
    if (rc == SQLITE_OK) db_ = nullptr;
    return rc;
}

void SqliteConnection::reset() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqliteStatement::prepare(sqlite3* db, const char* sql) {
    // Finalizing a null statement does nothing, so the first call needs no test.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
}

int SqliteResultTable::query(sqlite3* db, const char* sql) {
    release();
    const int rc = sqlite3_get_table(db, sql, &cells_, &rows_, &columns_, nullptr);
    if (rc != SQLITE_OK) release();
    return rc;
}

void SqliteResultTable::release() {
    if (cells_) sqlite3_free_table(cells_);
    cells_ = nullptr;
    rows_ = 0;
    columns_ = 0;
}

const char* SqliteResultTable::cell(int r, int c) const {
    if (!cells_ || r < 0 || c < 0 || r >= rows_ || c >= columns_) return nullptr;
    // Row 0 of the array holds the column names.
    return cells_[(r + 1) * columns_ + c];
}

}  // namespace tunelore_data
