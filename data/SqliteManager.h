#pragma once
// SqliteManager: the local record database "user_record.db3" in the app's writable
// directory. Makes its fixed tables, adds, changes and removes rows, reports the id of
// the last row added and runs any query the caller hands it, rows coming back as text.
//
// Life: made closed, opened, used, closed. Opening again closes the connection held
// before; destroying an open manager closes its connection. Every statement runs on its
// own, so each insert, update or delete is committed when the call returns.
// Errors are values: false, -1 or SQLite's code, with SQLite's code of the last
// statement in resultCode (0 is success). Called on a closed manager, an operation
// fails with SQLITE_MISUSE and searchData returns no rows.
// One thread at a time (the game uses it from the main thread only).
#include <map>
#include <string>
#include <vector>

#include "data/SqliteHandles.h"

// Row collector for SqliteManager::searchData: appends one row (column name -> value
// text, NULL as empty text, the first of two same-named columns wins) to the
// std::vector<std::map<std::string, std::string>> at context; returns 0 so SQLite goes on.
int searchDataCallback1(void* context, int columns, char** values, char** names);

class SqliteManager {
public:
    SqliteManager() = default;
    SqliteManager(const SqliteManager&) = delete;
    SqliteManager& operator=(const SqliteManager&) = delete;

    // Opens or creates <writable path>user_record.db3, closing any connection held before.
    // Stores SQLite's code; true on success.
    bool openOrCreateSqliteDatebase();
    // Closes the connection; returns SQLite's code (0 when none was open). resultCode is
    // left as it was.
    int closeDataBase();

    // Table makers: run the table's fixed statement, store the code, true when it is 0.
    // All but createTable_topic_game639 say "if not exists"; that one fails once its
    // table exists.
    bool createTable_record();
    bool createTable_font();
    bool createTable_font_game404();
    bool createTable_record_game615();
    bool createTable_font_game615();
    bool createTable_font_game617();
    bool createTable_font_game618();
    bool createTable_font_game619();
    bool createTable_font_game620();
    bool createTable_font_game621();
    bool createTable_font_game622();
    bool createTable_font_game623();
    bool createTable_font_game625();
    bool createTable_searchfont_game626();
    bool createTable_writefont_game626();
    bool createTable_topic_game639();

    // Row adders: one row, the id given by the table, the arguments bound to the other
    // columns in column order. Store the code, true when it is 0.
    bool insertRecord(std::string record_name, int book_no, int book_type, int book_calalog_index);
    bool insertFont(int record_id, int font_index, std::string file_path);
    bool insertTable_font_game404(int font_type, int font_index, std::string font_title,
                                  std::string file_path);
    bool insertRecord_game615(std::string record_name, int the_type, int the_index);
    bool insertFont_game615(int record_id, int font_index, std::string file_path);
    bool insertTable_font_game617(int item_no, int font_index, std::string font_title, std::string file_path);
    bool insertTable_font_game618(int item_no, int font_index, std::string font_title, std::string file_path);
    bool insertTable_font_game619(int item_no, int font_index, std::string font_title, std::string file_path);
    bool insertTable_font_game620(int item_no, int font_index, std::string font_title, std::string file_path);
    bool insertTable_font_game621(int item_no, int font_index, std::string font_title, std::string file_path);
    bool insertTable_font_game622(int item_no, int font_index, std::string font_title, std::string file_path);
    bool insertTable_font_game623(int item_no, int font_index, std::string font_title, std::string file_path);
    bool insertTable_font_game625(int item_no, int font_index, std::string font_title, std::string file_path);
    bool insertTable_searchfont_game626(std::string font);
    bool insertTable_writefont_game626(int searchfont_id, std::string searchfont_font,
                                       std::string font_title, std::string file_path);
    bool insertTable_topic_game639(std::string d_title, std::string d_content);

    // Sets d_title and d_content of the t_topic_game639 row with that id.
    bool updateTable_topic_game639(int id, std::string d_title, std::string d_content);

    // Row removers by id. Store the code, true when it is 0 (also when no row had the id).
    bool deleteTable_font_game404(int id);
    bool deleteTable_font_game617(int id);
    bool deleteTable_font_game618(int id);
    bool deleteTable_font_game619(int id);
    bool deleteTable_font_game620(int id);
    bool deleteTable_font_game621(int id);
    bool deleteTable_font_game622(int id);
    bool deleteTable_font_game623(int id);
    bool deleteTable_font_game625(int id);
    bool deleteTable_searchfont_game626(int id);
    bool deleteTable_writefont_game626(int id);
    bool deleteTable_topic_game639(int id);

    // A record with its fonts: first the t_font rows with that record_id, then the
    // t_record row; when the first delete fails the record is left alone.
    bool delete_Record(int id);
    // The same for t_font_game615 and t_record_game615.
    bool delete_Record_game615(int id);

    // Last ids: -1 when the query fails, 0 when it yields no row, else the first cell.
    // The first three select last_insert_rowid() from the named table: the rowid of this
    // connection's latest insert into any table, while the named table has a row, and 0
    // while it is empty. The fourth is the highest id of t_topic_game639.
    int getRecordLastId();
    int getRecordLastId_game615();
    int getSearchfontLastId();
    int getTable_topic_game639LastId();

    // Runs sql as given and returns every row in SQLite's order (see searchDataCallback1).
    // resultCode is not touched; a failing statement yields the rows delivered before it.
    std::vector<std::map<std::string, std::string>> searchData(std::string sql);

    // "-5" for -5, "0" for 0: decimal text in the classic locale.
    static std::string changeIntToString(int value);

    // The open connection, or none.
    tunelore_data::SqliteConnection db;
    // SQLite's code of the last statement that stored one.
    int resultCode = 0;
    // Rows of the last last-id query; released as soon as its value is read.
    tunelore_data::SqliteResultTable resultTable;

private:
    bool runAndStore(const char* sql);
    bool deleteById(const char* statementBeforeId, int id);
    bool insertFontRow(const char* sql, int item_no, int font_index, const std::string& font_title,
                       const std::string& file_path);
    int lastId(const char* sql);
};
