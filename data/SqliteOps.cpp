/*
 * Runs SQL for its callers and boils the outcome down to a result code, one int or a list of text
 * rows. Nothing is kept between calls: the connection, the result table and the callback come in
 * as arguments. Values reach a statement through runBound's parameters, while execSql and
 * searchRows run the text exactly as given. searchRows passes its own vector through sqlite3_exec
 * as the context that appendSearchRow fills.
 */
#include "data/SqliteOps.h"

#include <cctype>
#include <climits>
#include <locale>
#include <sstream>

namespace tunelore_data {

int execSql(sqlite3* db, const std::string& sql) {
    if (!db) return SQLITE_MISUSE;
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

int runBound(sqlite3* db, const char* sql, std::initializer_list<SqlValue> values) {
    if (!db) return SQLITE_MISUSE;
    SqliteStatement stmt;
    int rc = stmt.prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    // SQLite numbers statement parameters from 1, so the first value goes to index 1.
    int index = 1;
    for (const SqlValue& v : values) {
        if (const int* i = std::get_if<int>(&v)) {
            rc = sqlite3_bind_int(stmt.get(), index, *i);
        } else {
            const std::string& s = std::get<std::string>(v);
            // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's string may go.
            rc = sqlite3_bind_text64(stmt.get(), index, s.data(), s.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) return rc;
        ++index;
    }
    // An insert, update or delete does all its work in the first step. A statement that yields a
    // row also counts as a success, and its further rows are not read.
    rc = sqlite3_step(stmt.get());
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int queryFirstInt(sqlite3* db, SqliteResultTable& table, const char* sql, int& rc) {
    if (!db) {
        rc = SQLITE_MISUSE;
        return -1;
    }
    rc = table.query(db, sql);
    if (rc != SQLITE_OK) return -1;
    // The number is taken out before release() drops the rows the cell belongs to.
    const int value = table.rows() == 0 ? 0 : leadingInt(table.cell(0, 0));
    table.release();
    return value;
}

int leadingInt(const char* text) {
    if (!text) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (std::isspace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Stopping here keeps value far from long long overflow: 999999999999 stops at 9999999999
        // and becomes INT_MAX. 2147483648 itself may pass, because with a minus sign it is exactly
        // INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) break;  // clamped below
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int appendSearchRow(void* context, int columns, char** values, char** names) {
    auto* rows = static_cast<SearchRows*>(context);
    // No exception may unwind through SQLite's C frames: out of memory ends the query
    // (a non-zero return makes sqlite3_exec stop), keeping the rows gathered so far.
    try {
        SearchRow row;
        for (int i = 0; i < columns; ++i) {
            const char* name = names && names[i] ? names[i] : "";
            const char* value = values && values[i] ? values[i] : "";
            row.emplace(name, value);  // emplace keeps the first value of a repeated name
        }
        rows->push_back(std::move(row));
    } catch (...) {
        return 1;
    }
    return 0;
}

SearchRows searchRows(sqlite3* db, const std::string& sql,
                      int (*callback)(void*, int, char**, char**)) {
    SearchRows rows;
    if (db) sqlite3_exec(db, sql.c_str(), callback, &rows, nullptr);
    return rows;
}

std::string decimalText(int value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace tunelore_data
