#pragma once
// ResourcesDbSqliteManager: read access to a database file the caller names, kept in
// the app's writable directory: the rows of a query, or a single count.
//
// Life and errors as SqliteManager: opening again closes the connection held before,
// destroying an open manager closes it, a closed manager fails with SQLITE_MISUSE.
// The name must be a plain file name inside the writable directory: a name that is
// empty, ".", "..", or holds '/', '\\' or a zero byte is refused (SQLITE_CANTOPEN),
// so a caller's value cannot point the manager at another directory.
// One thread at a time (the game uses it from the main thread only).
#include <map>
#include <string>
#include <vector>

#include "data/SqliteHandles.h"

// Row collector for ResourcesDbSqliteManager::searchData; the same as searchDataCallback1.
int searchDataCallback_2(void* context, int columns, char** values, char** names);

class ResourcesDbSqliteManager {
public:
    ResourcesDbSqliteManager() = default;
    ResourcesDbSqliteManager(const ResourcesDbSqliteManager&) = delete;
    ResourcesDbSqliteManager& operator=(const ResourcesDbSqliteManager&) = delete;

    // Closes any connection held before, then opens or creates <writable path><fileName>.
    // Stores SQLite's code; true on success.
    bool openSqliteDatebase(std::string fileName);
    // Closes the connection; returns SQLite's code (0 when none was open). resultCode is
    // left as it was.
    int closeDataBase();

    // Runs sql as given and returns every row in SQLite's order: column name -> value
    // text, NULL as empty text, the first of two same-named columns wins. resultCode is
    // not touched; a failing statement yields the rows delivered before it.
    std::vector<std::map<std::string, std::string>> searchData(std::string sql);
    // Runs sql; stores the code and returns -1 when it fails, 0 when it yields no row,
    // else the integer at the start of the first cell (a NULL cell reads as 0).
    int searchCount(std::string sql);

    // The open connection, or none.
    tunelore_data::SqliteConnection db;
    // SQLite's code of the last statement that stored one.
    int resultCode = 0;
    // Rows of the last count query; released as soon as its value is read.
    tunelore_data::SqliteResultTable resultTable;
};
