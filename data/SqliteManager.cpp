/*
 * Creates, fills, trims and reads the tables of one SQLite file. The statements stand as constants
 * at the top, and thin public methods pass them to a few shared helpers: fixed text goes to
 * runAndStore, deletes go to deleteById, and inserted or updated values are bound through
 * runBound. These paths leave SQLite's code in resultCode and return whether it was SQLITE_OK. The
 * file has to be opened first, and a table created before rows go into it. The inserts do not
 * return the new row's id; the last-id methods fetch it in a second step.
 */
#include "data/SqliteManager.h"

#include "data/SqliteOps.h"
#include "engine/platform/FileUtils.h"

using tunelore_data::execSql;
using tunelore_data::queryFirstInt;
using tunelore_data::runBound;

namespace {

// Joined to the writable path on opening. Another name here would start a new, empty file and
// leave the stored rows behind in the old one.
const char kDatabaseFile[] = "user_record.db3";

// The table statements; their text is the schema.
const char kCreateRecord[] =
    "create table if not exists t_record(id integer primary key autoincrement,record_name text,book_no integer,book_type integer,book_calalog_index integer)";
// record_id is a plain integer with no foreign key to t_record, so SQLite neither checks it nor
// removes these rows along with their record; delete_Record does that by hand.
const char kCreateFont[] =
    "create table if not exists t_font(id integer primary key autoincrement,record_id integer,font_index integer,file_path text)";
// The first value column is font_type where the tables from 617 on have item_no. The order and
// kinds of the columns are otherwise the same, which lets insertFontRow fill this table too.
const char kCreateFont404[] =
    "create table if not exists t_font_game404(id integer primary key autoincrement,font_type integer,font_index integer,font_title text,file_path text)";
const char kCreateRecord615[] =
    "create table if not exists t_record_game615(id integer primary key autoincrement,record_name text,the_type integer,the_index integer)";
// Belongs to t_record_game615 in the way t_font belongs to t_record, again without a foreign key.
const char kCreateFont615[] =
    "create table if not exists t_font_game615(id integer primary key autoincrement,record_id integer,font_index integer,file_path text)";
// The tables 617 to 623 and 625 share these columns. Each still needs its own create, insert and
// delete text, because SQLite cannot bind a table name as a parameter.
const char kCreateFont617[] =
    "create table if not exists t_font_game617(id integer primary key autoincrement,item_no integer,font_index integer,font_title text,file_path text)";
const char kCreateFont618[] =
    "create table if not exists t_font_game618(id integer primary key autoincrement,item_no integer,font_index integer,font_title text,file_path text)";
const char kCreateFont619[] =
    "create table if not exists t_font_game619(id integer primary key autoincrement,item_no integer,font_index integer,font_title text,file_path text)";
const char kCreateFont620[] =
    "create table if not exists t_font_game620(id integer primary key autoincrement,item_no integer,font_index integer,font_title text,file_path text)";
const char kCreateFont621[] =
    "create table if not exists t_font_game621(id integer primary key autoincrement,item_no integer,font_index integer,font_title text,file_path text)";
const char kCreateFont622[] =
    "create table if not exists t_font_game622(id integer primary key autoincrement,item_no integer,font_index integer,font_title text,file_path text)";
const char kCreateFont623[] =
    "create table if not exists t_font_game623(id integer primary key autoincrement,item_no integer,font_index integer,font_title text,file_path text)";
const char kCreateFont625[] =
    "create table if not exists t_font_game625(id integer primary key autoincrement,item_no integer,font_index integer,font_title text,file_path text)";
// SQLite does not enforce the length in varchar(10); a longer text is stored whole.
const char kCreateSearchfont626[] =
    "create table if not exists t_searchfont_game626(id integer primary key autoincrement,font varchar(10))";
// searchfont_id is a number the caller supplies. The schema does not tie it to
// t_searchfont_game626, so deleting a row there leaves the rows here in place.
const char kCreateWritefont626[] =
    "create table if not exists t_writefont_game626(id integer primary key autoincrement,searchfont_id integer,searchfont_font varchar(10),font_title text,file_path text)";
// No "if not exists": a second run fails once the table is there.
const char kCreateTopic639[] =
    "create table  t_topic_game639(id integer primary key autoincrement,d_title text,d_content text)";

// Row adders: every value is a bound parameter.
const char kInsertRecord[] =
    "insert into t_record(record_name,book_no,book_type,book_calalog_index) values(?,?,?,?)";
// The order of the column names must match the order of the values in insertFont's list, since a
// question mark is filled by its position alone. The same holds for the other inserts.
const char kInsertFont[] = "insert into t_font(record_id,font_index,file_path) values(?,?,?)";
const char kInsertFont404[] =
    "insert into t_font_game404(font_type,font_index,font_title,file_path) values(?,?,?,?)";
const char kInsertRecord615[] =
    "insert into t_record_game615(record_name,the_type,the_index) values(?,?,?)";
const char kInsertFont615[] =
    "insert into t_font_game615(record_id,font_index,file_path) values(?,?,?)";
const char kInsertFont617[] =
    "insert into t_font_game617(item_no,font_index,font_title,file_path) values(?,?,?,?)";
const char kInsertFont618[] =
    "insert into t_font_game618(item_no,font_index,font_title,file_path) values(?,?,?,?)";
const char kInsertFont619[] =
    "insert into t_font_game619(item_no,font_index,font_title,file_path) values(?,?,?,?)";
const char kInsertFont620[] =
    "insert into t_font_game620(item_no,font_index,font_title,file_path) values(?,?,?,?)";
const char kInsertFont621[] =
    "insert into t_font_game621(item_no,font_index,font_title,file_path) values(?,?,?,?)";
const char kInsertFont622[] =
    "insert into t_font_game622(item_no,font_index,font_title,file_path) values(?,?,?,?)";
const char kInsertFont623[] =
    "insert into t_font_game623(item_no,font_index,font_title,file_path) values(?,?,?,?)";
const char kInsertFont625[] =
    "insert into t_font_game625(item_no,font_index,font_title,file_path) values(?,?,?,?)";
const char kInsertSearchfont626[] = "insert into t_searchfont_game626(font) values(?)";
const char kInsertWritefont626[] =
    "insert into t_writefont_game626(searchfont_id,searchfont_font,font_title,file_path) values(?,?,?,?)";
const char kInsertTopic639[] = "insert into t_topic_game639(d_title,d_content) values(?,?)";
// The id is the third question mark here, so it has to come last in the list of values, although
// it is the first parameter of updateTable_topic_game639.
const char kUpdateTopic639[] = "update t_topic_game639 set d_title=?,d_content=? where id=?";

// Row removers: the id, written in decimal, follows the text.
const char kDeleteFont404[] = "delete from t_font_game404 where id=";
const char kDeleteFont617[] = "delete from t_font_game617 where id=";
const char kDeleteFont618[] = "delete from t_font_game618 where id=";
const char kDeleteFont619[] = "delete from t_font_game619 where id=";
const char kDeleteFont620[] = "delete from t_font_game620 where id=";
const char kDeleteFont621[] = "delete from t_font_game621 where id=";
const char kDeleteFont622[] = "delete from t_font_game622 where id=";
const char kDeleteFont623[] = "delete from t_font_game623 where id=";
const char kDeleteFont625[] = "delete from t_font_game625 where id=";
const char kDeleteSearchfont626[] = "delete from t_searchfont_game626 where id=";
const char kDeleteWritefont626[] = "delete from t_writefont_game626 where id=";
const char kDeleteTopic639[] = "delete from t_topic_game639 where id=";
// Matches record_id and not id, so one statement removes all font rows of the record.
const char kDeleteFontsOfRecord[] = "delete from t_font where record_id=";
const char kDeleteRecord[] = "delete from t_record where id=";
const char kDeleteFontsOfRecord615[] = "delete from t_font_game615 where record_id=";
const char kDeleteRecord615[] = "delete from t_record_game615 where id=";

// last_insert_rowid() belongs to the connection and not to the table named here, so it has to be
// read straight after the insert it is meant for. If a record gets id 7 and a font row then gets
// id 20, this query gives 20.
const char kLastRecordId[] = "select last_insert_rowid() from t_record";
const char kLastRecordId615[] = "select last_insert_rowid() from t_record_game615";
const char kLastSearchfontId[] = "select last_insert_rowid() from t_searchfont_game626";
// Reads the highest id from the table itself, so inserts into other tables or a new connection do
// not disturb it. Once the newest topic is deleted, it gives the next lower id.
const char kLastTopicId639[] = "SELECT id FROM t_topic_game639 ORDER BY id desc LIMIT 1";

}  // namespace

// A free function, because SQLite's C interface takes a plain function pointer, which cannot carry
// the object a member function needs.
int searchDataCallback1(void* context, int columns, char** values, char** names) {
    return tunelore_data::appendSearchRow(context, columns, values, names);
}

bool SqliteManager::openOrCreateSqliteDatebase() {
    // The two parts are joined without a separator, so the writable path must already end in one.
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kDatabaseFile;
    resultCode = db.open(path.c_str());
    return resultCode == SQLITE_OK;
}

int SqliteManager::closeDataBase() {
    // The rows are memory of their own, apart from the connection, so closing the connection would
    // not free them.
    resultTable.release();
    // The closing code goes to the caller only; resultCode keeps the code of the last statement.
    return db.close();
}

// The next statement overwrites resultCode, so a caller who wants the exact reason for a false
// must read it before calling anything else.
bool SqliteManager::runAndStore(const char* sql) {
    resultCode = execSql(db.get(), sql);
    return resultCode == SQLITE_OK;
}

bool SqliteManager::deleteById(const char* statementBeforeId, int id) {
    // The id has to become a std::string first: adding the bare int to the char pointer would move
    // the pointer and not append digits. As the parameter is an int, no other text can get into
    // the statement. A delete that matches no row still counts as success.
    resultCode = execSql(db.get(), statementBeforeId + changeIntToString(id));
    return resultCode == SQLITE_OK;
}

bool SqliteManager::insertFontRow(const char* sql, int item_no, int font_index,
                                  const std::string& font_title, const std::string& file_path) {
    // Values are bound by position, so sql must hold four question marks in this order: number,
    // index, title, path.
    resultCode = runBound(db.get(), sql, {item_no, font_index, font_title, file_path});
    return resultCode == SQLITE_OK;
}

// Gives -1 when the query fails and 0 when it yields no row. Automatic ids start at 1, so a caller
// can tell both from a real id.
int SqliteManager::lastId(const char* sql) {
    return queryFirstInt(db.get(), resultTable, sql, resultCode);
}

// With "if not exists" the call can be repeated at each start and keeps the stored rows. For the
// same reason a column added to the text does not reach a table that is already in the file.
bool SqliteManager::createTable_record() { return runAndStore(kCreateRecord); }
bool SqliteManager::createTable_font() { return runAndStore(kCreateFont); }
bool SqliteManager::createTable_font_game404() { return runAndStore(kCreateFont404); }
bool SqliteManager::createTable_record_game615() { return runAndStore(kCreateRecord615); }
bool SqliteManager::createTable_font_game615() { return runAndStore(kCreateFont615); }
bool SqliteManager::createTable_font_game617() { return runAndStore(kCreateFont617); }
bool SqliteManager::createTable_font_game618() { return runAndStore(kCreateFont618); }
bool SqliteManager::createTable_font_game619() { return runAndStore(kCreateFont619); }
bool SqliteManager::createTable_font_game620() { return runAndStore(kCreateFont620); }
bool SqliteManager::createTable_font_game621() { return runAndStore(kCreateFont621); }
bool SqliteManager::createTable_font_game622() { return runAndStore(kCreateFont622); }
bool SqliteManager::createTable_font_game623() { return runAndStore(kCreateFont623); }
bool SqliteManager::createTable_font_game625() { return runAndStore(kCreateFont625); }
bool SqliteManager::createTable_searchfont_game626() { return runAndStore(kCreateSearchfont626); }
bool SqliteManager::createTable_writefont_game626() { return runAndStore(kCreateWritefont626); }
// After the first run this returns false with SQLITE_ERROR because the table exists, so false
// alone does not mean that the table cannot be used.
bool SqliteManager::createTable_topic_game639() { return runAndStore(kCreateTopic639); }

// To add fonts to the new record, call getRecordLastId next, before any other insert, and pass its
// result to insertFont as record_id.
bool SqliteManager::insertRecord(std::string record_name, int book_no, int book_type,
                                 int book_calalog_index) {
    resultCode = runBound(db.get(), kInsertRecord,
                          {record_name, book_no, book_type, book_calalog_index});
    return resultCode == SQLITE_OK;
}

// record_id is stored as given; a number that matches no record is accepted as well.
bool SqliteManager::insertFont(int record_id, int font_index, std::string file_path) {
    resultCode = runBound(db.get(), kInsertFont, {record_id, font_index, file_path});
    return resultCode == SQLITE_OK;
}

bool SqliteManager::insertTable_font_game404(int font_type, int font_index, std::string font_title,
                                             std::string file_path) {
    // font_type travels in the parameter that the helper calls item_no; only its position counts.
    return insertFontRow(kInsertFont404, font_type, font_index, font_title, file_path);
}

// Works with getRecordLastId_game615 and insertFont_game615 in the same order as the three calls
// for t_record.
bool SqliteManager::insertRecord_game615(std::string record_name, int the_type, int the_index) {
    resultCode = runBound(db.get(), kInsertRecord615, {record_name, the_type, the_index});
    return resultCode == SQLITE_OK;
}

bool SqliteManager::insertFont_game615(int record_id, int font_index, std::string file_path) {
    resultCode = runBound(db.get(), kInsertFont615, {record_id, font_index, file_path});
    return resultCode == SQLITE_OK;
}

// This and the seven methods after it differ only in the statement they pass, and so in the table
// they fill. A new table of this shape needs its own statement and the same one-line call.
bool SqliteManager::insertTable_font_game617(int item_no, int font_index, std::string font_title, std::string file_path) {
    return insertFontRow(kInsertFont617, item_no, font_index, font_title, file_path);
}
bool SqliteManager::insertTable_font_game618(int item_no, int font_index, std::string font_title, std::string file_path) {
    return insertFontRow(kInsertFont618, item_no, font_index, font_title, file_path);
}
bool SqliteManager::insertTable_font_game619(int item_no, int font_index, std::string font_title, std::string file_path) {
    return insertFontRow(kInsertFont619, item_no, font_index, font_title, file_path);
}
bool SqliteManager::insertTable_font_game620(int item_no, int font_index, std::string font_title, std::string file_path) {
    return insertFontRow(kInsertFont620, item_no, font_index, font_title, file_path);
}
bool SqliteManager::insertTable_font_game621(int item_no, int font_index, std::string font_title, std::string file_path) {
    return insertFontRow(kInsertFont621, item_no, font_index, font_title, file_path);
}
bool SqliteManager::insertTable_font_game622(int item_no, int font_index, std::string font_title, std::string file_path) {
    return insertFontRow(kInsertFont622, item_no, font_index, font_title, file_path);
}
bool SqliteManager::insertTable_font_game623(int item_no, int font_index, std::string font_title, std::string file_path) {
    return insertFontRow(kInsertFont623, item_no, font_index, font_title, file_path);
}
bool SqliteManager::insertTable_font_game625(int item_no, int font_index, std::string font_title, std::string file_path) {
    return insertFontRow(kInsertFont625, item_no, font_index, font_title, file_path);
}

// The id that insertTable_writefont_game626 takes as searchfont_id can be read with
// getSearchfontLastId right after this insert.
bool SqliteManager::insertTable_searchfont_game626(std::string font) {
    resultCode = runBound(db.get(), kInsertSearchfont626, {font});
    return resultCode == SQLITE_OK;
}

// searchfont_font is stored next to the id as a copy of its own, so a later change in
// t_searchfont_game626 does not reach it.
bool SqliteManager::insertTable_writefont_game626(int searchfont_id, std::string searchfont_font,
                                                  std::string font_title, std::string file_path) {
    resultCode = runBound(db.get(), kInsertWritefont626,
                          {searchfont_id, searchfont_font, font_title, file_path});
    return resultCode == SQLITE_OK;
}

bool SqliteManager::insertTable_topic_game639(std::string d_title, std::string d_content) {
    resultCode = runBound(db.get(), kInsertTopic639, {d_title, d_content});
    return resultCode == SQLITE_OK;
}

bool SqliteManager::updateTable_topic_game639(int id, std::string d_title, std::string d_content) {
    // Replaces both texts at once, so a caller who changes one must pass the other again. An id
    // without a row changes nothing and still returns true.
    resultCode = runBound(db.get(), kUpdateTopic639, {d_title, d_content, id});
    return resultCode == SQLITE_OK;
}

bool SqliteManager::deleteTable_font_game404(int id) { return deleteById(kDeleteFont404, id); }
bool SqliteManager::deleteTable_font_game617(int id) { return deleteById(kDeleteFont617, id); }
bool SqliteManager::deleteTable_font_game618(int id) { return deleteById(kDeleteFont618, id); }
bool SqliteManager::deleteTable_font_game619(int id) { return deleteById(kDeleteFont619, id); }
bool SqliteManager::deleteTable_font_game620(int id) { return deleteById(kDeleteFont620, id); }
bool SqliteManager::deleteTable_font_game621(int id) { return deleteById(kDeleteFont621, id); }
bool SqliteManager::deleteTable_font_game622(int id) { return deleteById(kDeleteFont622, id); }
bool SqliteManager::deleteTable_font_game623(int id) { return deleteById(kDeleteFont623, id); }
bool SqliteManager::deleteTable_font_game625(int id) { return deleteById(kDeleteFont625, id); }
bool SqliteManager::deleteTable_searchfont_game626(int id) { return deleteById(kDeleteSearchfont626, id); }
bool SqliteManager::deleteTable_writefont_game626(int id) { return deleteById(kDeleteWritefont626, id); }
bool SqliteManager::deleteTable_topic_game639(int id) { return deleteById(kDeleteTopic639, id); }

// The fonts go first, and && stops at a failure, so a record is not removed while its fonts
// remain. The two deletes share no transaction here: if the second fails, the fonts are already
// gone and the record is still there, and calling again with the same id can finish the work.
// resultCode holds the code of the last delete that ran.
bool SqliteManager::delete_Record(int id) {
    return deleteById(kDeleteFontsOfRecord, id) && deleteById(kDeleteRecord, id);
}

// Keeps the same order for the 615 pair of tables: fonts first, then the record.
bool SqliteManager::delete_Record_game615(int id) {
    return deleteById(kDeleteFontsOfRecord615, id) && deleteById(kDeleteRecord615, id);
}

int SqliteManager::getRecordLastId() { return lastId(kLastRecordId); }
int SqliteManager::getRecordLastId_game615() { return lastId(kLastRecordId615); }
int SqliteManager::getSearchfontLastId() { return lastId(kLastSearchfontId); }
int SqliteManager::getTable_topic_game639LastId() { return lastId(kLastTopicId639); }

// resultCode is not handed on, so afterwards it still holds the code of an earlier statement and
// says nothing about this query.
std::vector<std::map<std::string, std::string>> SqliteManager::searchData(std::string sql) {
    return tunelore_data::searchRows(db.get(), sql, searchDataCallback1);
}

// deleteById puts this text straight into a statement, so it must stay plain decimal digits,
// without grouping signs.
std::string SqliteManager::changeIntToString(int value) {
    return tunelore_data::decimalText(value);
}
