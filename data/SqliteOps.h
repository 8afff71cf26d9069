#pragma once
// The statement runners both record-database managers share. Each takes the raw
// connection (null when the manager is closed) and returns SQLite's result code, or
// SQLITE_MISUSE without touching SQLite when there is no connection. Same thread as
// the manager that calls them.
#include <initializer_list>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "data/SqliteHandles.h"

namespace tunelore_data {

// One row of a caller's query: column name -> value text (NULL as empty text).
using SearchRow = std::map<std::string, std::string>;
using SearchRows = std::vector<SearchRow>;

// A value bound to a statement parameter: integers as integers, texts as text.
using SqlValue = std::variant<int, std::string>;

// Runs sql as is (no rows expected). Returns SQLite's code.
int execSql(sqlite3* db, const std::string& sql);

// Prepares sql, binds values to its parameters 1..n in order, steps it once and
// finalizes it. Returns 0 when the statement completed, else SQLite's code of the
// step that failed (or of the prepare / bind).
int runBound(sqlite3* db, const char* sql, std::initializer_list<SqlValue> values);

// Runs sql into table. Returns -1 when the query fails, 0 when it yields no row, else
// the leading integer of the first cell of the first row; the rows are released before
// returning. rc receives SQLite's code.
int queryFirstInt(sqlite3* db, SqliteResultTable& table, const char* sql, int& rc);

// Reads a decimal integer at the start of text as C atoi does (leading blanks, a sign,
// digits up to the first non-digit); 0 for null text or no digits. Values beyond the
// range of int are clamped to it instead of being undefined.
int leadingInt(const char* text);

// Appends one result row (as sqlite3_exec hands it) to the SearchRows at context. The
// first column of a repeated name keeps its value. Returns 0 so that SQLite goes on
// (1, ending the query, only when memory runs out).
int appendSearchRow(void* context, int columns, char** values, char** names);

// Runs sql with callback appending rows to the vector it returns (the rows delivered
// before a failure, if one happens).
SearchRows searchRows(sqlite3* db, const std::string& sql,
                      int (*callback)(void*, int, char**, char**));

// The decimal text of value as a classic-locale output stream writes it.
std::string decimalText(int value);

}  // namespace tunelore_data
