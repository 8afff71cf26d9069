/*
 * Opens a named database file in the writable directory and passes its handle to the shared query
 * helpers. Opening first drops the old rows and connection, so a refused name or a failed open
 * leaves the manager closed.
 */
#include "data/ResourcesDbSqliteManager.h"

#include "data/SqliteOps.h"
#include "engine/platform/FileUtils.h"

namespace {

// True for a name that stays a file of the directory it is appended to.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is needed because the set itself holds a zero byte; without it the text would
    // end before that byte and the search would miss it.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

int searchDataCallback_2(void* context, int columns, char** values, char** names) {
    return tunelore_data::appendSearchRow(context, columns, values, names);
}

bool ResourcesDbSqliteManager::openSqliteDatebase(std::string fileName) {
    resultTable.release();
    db.reset();
    if (!isPlainFileName(fileName)) {
        resultCode = SQLITE_CANTOPEN;
        return false;
    }
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + fileName;
    resultCode = db.open(path.c_str());
    return resultCode == SQLITE_OK;
}

int ResourcesDbSqliteManager::closeDataBase() {
    resultTable.release();
    return db.close();
}

std::vector<std::map<std::string, std::string>> ResourcesDbSqliteManager::searchData(std::string sql) {
    return tunelore_data::searchRows(db.get(), sql, searchDataCallback_2);
}

int ResourcesDbSqliteManager::searchCount(std::string sql) {
    return tunelore_data::queryFirstInt(db.get(), resultTable, sql.c_str(), resultCode);
}
