/*
 * Checks a manager that keeps records, fonts and topics in tables of one SQLite file in the
 * writable path. Each fixture case starts with an empty database in its own temporary folder,
 * creates the tables it needs, writes through the typed methods and reads back with searchData,
 * which returns values as text. Tables have to be created first, because a statement on a missing
 * one fails. The writing methods return a bool and leave SQLite's code in resultCode; searchData
 * reports a failure only by the rows it returns. The last cases cover closing, reopening and the
 * release of memory.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <string>

#include "data/SqliteManager.h"
#include "tests/data/DataTestDirs.h"

namespace {

using Rows = std::vector<std::map<std::string, std::string>>;

class SqliteManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.openOrCreateSqliteDatebase()); }

    // The single cell of a one-row, one-column query.
    std::string cell(const std::string& sql) {
        Rows rows = db.searchData(sql);
        // A result of another shape becomes a marker such as "<0 rows>", so the comparison in the
        // test fails with a readable value instead of reading a row that is not there.
        if (rows.size() != 1 || rows[0].size() != 1) return "<" + std::to_string(rows.size()) + " rows>";
        return rows[0].begin()->second;
    }

    // Built from top to bottom and destroyed from bottom to top: scope takes its path from tmp,
    // and db is gone before the old writable path comes back and the folder object ends.
    datatest::TempDir tmp;
    datatest::FileUtilsScope scope{tmp.dir()};
    SqliteManager db;
};

TEST_F(SqliteManagerTest, DatabaseFileLivesInTheWritablePath) {
    EXPECT_TRUE(db.createTable_record());
    EXPECT_TRUE(std::filesystem::exists(tmp.file("user_record.db3")));
}

TEST_F(SqliteManagerTest, RecordTextWithApostropheRoundTripsAndValuesKeepTheirTypes) {
    ASSERT_TRUE(db.createTable_record());
    // The name holds an apostrophe, double quotes and a tail that would drop the table if it were
    // pasted into the SQL text. Finding one row with exactly this name below shows that it was
    // stored as plain data.
    const std::string name = "Tom's \"best\" book'; drop table t_record; --";
    ASSERT_TRUE(db.insertRecord(name, 3, 4, 5));
    EXPECT_EQ(db.resultCode, SQLITE_OK);

    Rows rows = db.searchData("select * from t_record");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["id"], "1");
    EXPECT_EQ(rows[0]["record_name"], name);
    EXPECT_EQ(rows[0]["book_no"], "3");
    EXPECT_EQ(rows[0]["book_type"], "4");
    EXPECT_EQ(rows[0]["book_calalog_index"], "5");
    // searchData turns numbers into text as well, so the stored types can only be seen by asking
    // SQLite itself with typeof.
    EXPECT_EQ(cell("select typeof(record_name) || ',' || typeof(book_no) from t_record"),
              "text,integer");
}

TEST_F(SqliteManagerTest, DeleteRecordRemovesItsFontsThenTheRecord) {
    ASSERT_TRUE(db.createTable_record());
    ASSERT_TRUE(db.createTable_font());
    // In a fresh table the ids run from 1, so record i gets id i, and the fonts below can refer to
    // records 7 and 3 by number.
    for (int i = 1; i <= 7; ++i) ASSERT_TRUE(db.insertRecord("r" + std::to_string(i), i, 0, 0));
    ASSERT_TRUE(db.insertFont(7, 1, "a.png"));
    ASSERT_TRUE(db.insertFont(7, 2, "b.png"));
    ASSERT_TRUE(db.insertFont(3, 1, "c.png"));

    EXPECT_TRUE(db.delete_Record(7));
    EXPECT_EQ(cell("select count(*) from t_font where record_id=7"), "0");
    EXPECT_EQ(cell("select count(*) from t_record where id=7"), "0");
    // Three fonts less the two of record 7 leave the one of record 3, so the delete was limited to
    // the matching record_id.
    EXPECT_EQ(cell("select count(*) from t_font"), "1");
    EXPECT_EQ(cell("select count(*) from t_record"), "6");

    // An id with no rows succeeds and changes nothing.
    EXPECT_TRUE(db.delete_Record(99));
    EXPECT_EQ(db.resultCode, SQLITE_OK);
    EXPECT_EQ(cell("select count(*) from t_font"), "1");
    EXPECT_EQ(cell("select count(*) from t_record"), "6");
}

TEST_F(SqliteManagerTest, DeleteRecordStopsWhenItsFontsCannotBeRemoved) {
    // No t_font table: the first delete fails, so the record must survive.
    ASSERT_TRUE(db.createTable_record());
    ASSERT_TRUE(db.insertRecord("kept", 1, 1, 1));
    // Fonts are deleted before their record, and a failure there ends the call. In the other order
    // the record would already be gone when the missing font table was noticed.
    EXPECT_FALSE(db.delete_Record(1));
    EXPECT_EQ(db.resultCode, SQLITE_ERROR);
    EXPECT_EQ(cell("select count(*) from t_record"), "1");

    // The game615 pair keeps the same order: t_font_game615 was not created, so its record has to
    // stay too.
    ASSERT_TRUE(db.createTable_record_game615());
    ASSERT_TRUE(db.insertRecord_game615("kept", 1, 1));
    EXPECT_FALSE(db.delete_Record_game615(1));
    EXPECT_EQ(cell("select count(*) from t_record_game615"), "1");
}

TEST_F(SqliteManagerTest, LastIdsFollowTheirQueries) {
    ASSERT_TRUE(db.createTable_record());
    ASSERT_TRUE(db.createTable_topic_game639());
    ASSERT_TRUE(db.createTable_searchfont_game626());

    // 0 stands for a query that worked but found no row, while -1 further down stands for a query
    // that failed. Callers can tell an empty table from a missing one.
    EXPECT_EQ(db.getRecordLastId(), 0);               // empty table: no row
    EXPECT_EQ(db.getTable_topic_game639LastId(), 0);
    ASSERT_TRUE(db.insertRecord("first", 1, 1, 1));
    EXPECT_EQ(db.getRecordLastId(), 1);

    ASSERT_TRUE(db.insertTable_topic_game639("t1", "c1"));
    ASSERT_TRUE(db.insertTable_topic_game639("t2", "c2"));
    EXPECT_EQ(db.getTable_topic_game639LastId(), 2);
    // last_insert_rowid() is the connection's latest insert into any table (the topic
    // row 2), reported once per row of t_record; t_searchfont_game626 is still empty.
    EXPECT_EQ(db.getRecordLastId(), 2);
    EXPECT_EQ(db.getSearchfontLastId(), 0);

    // A missing table makes the query fail.
    EXPECT_EQ(db.getRecordLastId_game615(), -1);
    EXPECT_EQ(db.resultCode, SQLITE_ERROR);
}

TEST_F(SqliteManagerTest, TopicTableCanOnlyBeCreatedOnce) {
    EXPECT_TRUE(db.createTable_topic_game639());
    EXPECT_FALSE(db.createTable_topic_game639());
    EXPECT_EQ(db.resultCode, SQLITE_ERROR);
    EXPECT_FALSE(db.createTable_topic_game639());
    // The other statements say "if not exists".
    EXPECT_TRUE(db.createTable_record());
    EXPECT_TRUE(db.createTable_record());
    // resultCode describes the latest statement, so a success replaces the SQLITE_ERROR left by
    // the failed creation above.
    EXPECT_EQ(db.resultCode, SQLITE_OK);
}

TEST_F(SqliteManagerTest, SearchDataReturnsRowsAsTextWithNullAsEmpty) {
    ASSERT_TRUE(db.createTable_record());
    ASSERT_TRUE(db.insertRecord("named", 1, 1, 1));
    ASSERT_TRUE(db.insertRecord("to be null", 2, 2, 2));
    // searchData also runs statements that return no rows. It is used here because insertRecord
    // takes a string for the name and so offers no direct way to store NULL.
    db.searchData("update t_record set record_name=NULL where id=2");

    Rows rows = db.searchData("select id,record_name from t_record order by id");
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        // A NULL column still gets its key in the map, with empty text as the value, so reading it
        // with at() does not throw. The text alone cannot tell NULL from an empty string.
        EXPECT_EQ(row.size(), 2u);
        EXPECT_EQ(row.count("id"), 1u);
        EXPECT_EQ(row.count("record_name"), 1u);
    }
    EXPECT_EQ(rows[0].at("record_name"), "named");
    EXPECT_EQ(rows[1].at("record_name"), "");

    // The first of two same-named columns wins.
    rows = db.searchData("select 'first' as x, 'second' as x");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("x"), "first");
}

TEST_F(SqliteManagerTest, SearchDataLeavesResultCodeAlone) {
    // The first call creates the table and the second fails because it exists, so the whole
    // expression is false and resultCode holds SQLITE_ERROR for the checks that follow.
    EXPECT_FALSE(db.createTable_topic_game639() && db.createTable_topic_game639());
    ASSERT_EQ(db.resultCode, SQLITE_ERROR);
    EXPECT_TRUE(db.searchData("select 1").size() == 1);
    // A failed query gives the same empty list as a query without matches, and resultCode is not
    // the place to tell them apart.
    EXPECT_TRUE(db.searchData("select * from no_such_table").empty());
    EXPECT_EQ(db.resultCode, SQLITE_ERROR);
    // Rows delivered before a failing statement are kept.
    EXPECT_EQ(db.searchData("select 1; select * from no_such_table").size(), 1u);
}

// One row through each table's adder, then its remover, reading the columns back.
TEST_F(SqliteManagerTest, EveryItemFontTableStoresItsColumnsAndDeletesById) {
    using Create = bool (SqliteManager::*)();
    using Insert = bool (SqliteManager::*)(int, int, std::string, std::string);
    using Delete = bool (SqliteManager::*)(int);
    // These tables share one shape and one set of signatures, so a row of names and member
    // pointers is enough to run the same steps on each. Only the table name and the first column
    // differ: font_type for game404, item_no for the others. A new table of this shape needs just
    // another row here.
    const struct {
        const char* table;
        const char* firstColumn;
        Create create;
        Insert insert;
        Delete remove;
    } tables[] = {
        {"t_font_game404", "font_type", &SqliteManager::createTable_font_game404,
         &SqliteManager::insertTable_font_game404, &SqliteManager::deleteTable_font_game404},
        {"t_font_game617", "item_no", &SqliteManager::createTable_font_game617,
         &SqliteManager::insertTable_font_game617, &SqliteManager::deleteTable_font_game617},
        {"t_font_game618", "item_no", &SqliteManager::createTable_font_game618,
         &SqliteManager::insertTable_font_game618, &SqliteManager::deleteTable_font_game618},
        {"t_font_game619", "item_no", &SqliteManager::createTable_font_game619,
         &SqliteManager::insertTable_font_game619, &SqliteManager::deleteTable_font_game619},
        {"t_font_game620", "item_no", &SqliteManager::createTable_font_game620,
         &SqliteManager::insertTable_font_game620, &SqliteManager::deleteTable_font_game620},
        {"t_font_game621", "item_no", &SqliteManager::createTable_font_game621,
         &SqliteManager::insertTable_font_game621, &SqliteManager::deleteTable_font_game621},
        {"t_font_game622", "item_no", &SqliteManager::createTable_font_game622,
         &SqliteManager::insertTable_font_game622, &SqliteManager::deleteTable_font_game622},
        {"t_font_game623", "item_no", &SqliteManager::createTable_font_game623,
         &SqliteManager::insertTable_font_game623, &SqliteManager::deleteTable_font_game623},
        {"t_font_game625", "item_no", &SqliteManager::createTable_font_game625,
         &SqliteManager::insertTable_font_game625, &SqliteManager::deleteTable_font_game625},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        // The parentheses around db.*t.create are required, since a call binds more tightly than
        // the .* operator.
        ASSERT_TRUE((db.*t.create)());
        // The two numbers differ so that swapped columns would be noticed, and the title has an
        // apostrophe to check that text needs no escaping by the caller.
        ASSERT_TRUE((db.*t.insert)(11, 22, "it's", "dir/f.png"));
        ASSERT_TRUE((db.*t.insert)(33, 44, "second", "g.png"));
        Rows rows = db.searchData(std::string("select * from ") + t.table + " order by id");
        ASSERT_EQ(rows.size(), 2u);
        // Five columns: id, the first column named in the row, font_index, font_title and
        // file_path.
        EXPECT_EQ(rows[0].size(), 5u);
        EXPECT_EQ(rows[0][t.firstColumn], "11");
        EXPECT_EQ(rows[0]["font_index"], "22");
        EXPECT_EQ(rows[0]["font_title"], "it's");
        EXPECT_EQ(rows[0]["file_path"], "dir/f.png");
        // The argument is the row's id, not the item number: 1 removes the row that holds 11 and
        // 22 and leaves the second row with id 2.
        EXPECT_TRUE((db.*t.remove)(1));
        rows = db.searchData(std::string("select id from ") + t.table);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["id"], "2");
    }
}

TEST_F(SqliteManagerTest, Game615RecordsAndFontsBelongTogether) {
    ASSERT_TRUE(db.createTable_record_game615());
    ASSERT_TRUE(db.createTable_font_game615());
    ASSERT_TRUE(db.insertRecord_game615("o'record", 2, 9));
    EXPECT_EQ(db.getRecordLastId_game615(), 1);
    ASSERT_TRUE(db.insertFont_game615(1, 5, "x.png"));
    // This font names record 2 although only record 1 exists, and the insert is still accepted. It
    // serves as the row that must outlive the removal of record 1.
    ASSERT_TRUE(db.insertFont_game615(2, 6, "y.png"));
    Rows rows = db.searchData("select * from t_record_game615");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["record_name"], "o'record");
    EXPECT_EQ(rows[0]["the_type"], "2");
    EXPECT_EQ(rows[0]["the_index"], "9");
    EXPECT_EQ(cell("select file_path from t_font_game615 where record_id=1 and font_index=5"), "x.png");

    EXPECT_TRUE(db.delete_Record_game615(1));
    EXPECT_EQ(cell("select count(*) from t_record_game615"), "0");
    // group_concat joins the record_id of all remaining rows, so a plain "2" proves both that
    // record 1 lost its font and that exactly one other font is left.
    EXPECT_EQ(cell("select group_concat(record_id) from t_font_game615"), "2");
}

TEST_F(SqliteManagerTest, Game626SearchAndWriteFonts) {
    ASSERT_TRUE(db.createTable_searchfont_game626());
    ASSERT_TRUE(db.createTable_writefont_game626());
    // The bytes form one three-byte UTF-8 character, written as escapes so the test does not
    // depend on the encoding of the source. They have to come back unchanged.
    ASSERT_TRUE(db.insertTable_searchfont_game626("\xE4\xB8\xAD"));
    EXPECT_EQ(db.getSearchfontLastId(), 1);
    // The first argument is the id that getSearchfontLastId just reported, which is how a written
    // font is tied to its search entry.
    ASSERT_TRUE(db.insertTable_writefont_game626(1, "\xE4\xB8\xAD", "ti'tle", "w.png"));
    Rows rows = db.searchData("select * from t_writefont_game626");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["searchfont_id"], "1");
    EXPECT_EQ(rows[0]["searchfont_font"], "\xE4\xB8\xAD");
    EXPECT_EQ(rows[0]["font_title"], "ti'tle");
    EXPECT_EQ(rows[0]["file_path"], "w.png");
    EXPECT_TRUE(db.deleteTable_writefont_game626(1));
    EXPECT_TRUE(db.deleteTable_searchfont_game626(1));
    EXPECT_EQ(cell("select count(*) from t_writefont_game626"), "0");
    EXPECT_EQ(cell("select count(*) from t_searchfont_game626"), "0");
}

TEST_F(SqliteManagerTest, TopicRowsAreUpdatedAndDeletedById) {
    ASSERT_TRUE(db.createTable_topic_game639());
    ASSERT_TRUE(db.insertTable_topic_game639("a", "b"));
    ASSERT_TRUE(db.insertTable_topic_game639("c", "d"));
    EXPECT_TRUE(db.updateTable_topic_game639(2, "new 'title'", "new content"));
    Rows rows = db.searchData("select * from t_topic_game639 order by id");
    ASSERT_EQ(rows.size(), 2u);
    // Row 1 must keep its old title, which shows that the update is limited to the given id.
    EXPECT_EQ(rows[0]["d_title"], "a");
    EXPECT_EQ(rows[1]["d_title"], "new 'title'");
    EXPECT_EQ(rows[1]["d_content"], "new content");
    EXPECT_TRUE(db.deleteTable_topic_game639(1));
    // Row 2 is still there, so its id is reported. Once that row is deleted as well, the answer
    // falls back to 0, as for a table that was never filled.
    EXPECT_EQ(db.getTable_topic_game639LastId(), 2);
    EXPECT_TRUE(db.deleteTable_topic_game639(2));
    EXPECT_EQ(db.getTable_topic_game639LastId(), 0);
}

TEST_F(SqliteManagerTest, InsertIntoMissingTableFailsWithSqliteCode) {
    // No table has been created in this case, so preparing or running any of these statements must
    // fail and return false instead of throwing.
    EXPECT_FALSE(db.insertRecord("x", 1, 1, 1));
    EXPECT_EQ(db.resultCode, SQLITE_ERROR);
    EXPECT_FALSE(db.updateTable_topic_game639(1, "a", "b"));
    EXPECT_FALSE(db.deleteTable_font_game404(1));
    EXPECT_EQ(db.resultCode, SQLITE_ERROR);
}

TEST_F(SqliteManagerTest, DataWrittenIsReadByANewManagerAfterClosing) {
    ASSERT_TRUE(db.createTable_record());
    ASSERT_TRUE(db.insertRecord("kept", 8, 9, 10));
    // The explicit close ends the first connection before another manager opens the same file, so
    // the row below must have reached the disk.
    EXPECT_EQ(db.closeDataBase(), SQLITE_OK);

    SqliteManager again;
    ASSERT_TRUE(again.openOrCreateSqliteDatebase());
    Rows rows = again.searchData("select record_name,book_no from t_record");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["record_name"], "kept");
    EXPECT_EQ(rows[0]["book_no"], "8");
    EXPECT_EQ(again.closeDataBase(), SQLITE_OK);
}

TEST_F(SqliteManagerTest, ClosedManagerFailsWithoutTouchingSqlite) {
    ASSERT_EQ(db.closeDataBase(), SQLITE_OK);
    EXPECT_EQ(db.closeDataBase(), SQLITE_OK);  // closing twice is harmless
    EXPECT_FALSE(db.createTable_record());
    // After closing, calls report SQLITE_MISUSE, and the readers fall back to their failure
    // values: -1 for an id and no rows for a search.
    EXPECT_EQ(db.resultCode, SQLITE_MISUSE);
    EXPECT_FALSE(db.insertRecord("x", 1, 1, 1));
    EXPECT_EQ(db.getRecordLastId(), -1);
    EXPECT_TRUE(db.searchData("select 1").empty());
}

// A plain TEST without the fixture, because the case must decide itself when each manager opens
// and ends. sqlite3_memory_used counts for the whole process, so a manager left open at the wrong
// moment would shift the figures.
TEST(SqliteManager, ReopeningAndDestroyingReleaseTheConnection) {
    datatest::TempDir tmp;
    datatest::FileUtilsScope scope(tmp.dir());
    {  // warm up SQLite's one-time allocations
        SqliteManager warm;
        ASSERT_TRUE(warm.openOrCreateSqliteDatebase());
    }
    // Taken while no manager is open but after the warm-up. Measured earlier, it would miss memory
    // SQLite keeps for good, and the last comparison would fail.
    const sqlite3_int64 baseline = sqlite3_memory_used();
    {
        SqliteManager db;
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());
        ASSERT_TRUE(db.createTable_record());
        // If opening again merely replaced the handle, the memory of the first connection would
        // stay allocated and the final figure would lie above the baseline.
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());  // the first connection is closed
        // The table was created through the first connection; the insert works because the second
        // one opens the same file.
        ASSERT_TRUE(db.insertRecord("x", 1, 1, 1));
        EXPECT_EQ(db.getRecordLastId(), 1);
        // Confirms that an open connection is visible in this figure, without which the equality
        // at the end would prove nothing.
        EXPECT_GT(sqlite3_memory_used(), baseline);
    }  // destroyed while open
    // closeDataBase was not called, so it is the destructor that has to give the connection back.
    EXPECT_EQ(sqlite3_memory_used(), baseline);
}

TEST(SqliteManager, ChangeIntToStringWritesDecimal) {
    EXPECT_EQ(SqliteManager::changeIntToString(-5), "-5");
    EXPECT_EQ(SqliteManager::changeIntToString(0), "0");
    EXPECT_EQ(SqliteManager::changeIntToString(1234567), "1234567");
    // INT_MIN has no positive counterpart in int, so a conversion that negates first would
    // overflow on it.
    EXPECT_EQ(SqliteManager::changeIntToString(INT_MIN), "-2147483648");
}

}  // namespace
