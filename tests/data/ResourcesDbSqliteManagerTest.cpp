/*
 * Checks a manager that opens a named SQLite file in the writable path, runs raw SQL on it and
 * returns rows of text or a single int, and checks the integer parser SqliteOps on its own. Before
 * each fixture case a fresh temporary folder becomes the writable path, and res.db is created
 * there with three rows, so cases share no data. Failures show up as false or -1 together with
 * SQLite's code in resultCode.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <string>

#include "data/ResourcesDbSqliteManager.h"
#include "data/SqliteOps.h"
#include "tests/data/DataTestDirs.h"

namespace {

class ResourcesDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.openSqliteDatebase("res.db"));
        db.searchData("create table t(id integer primary key, n integer, s text);"
                      "insert into t(n,s) values(5,'a'),(7,NULL),(9,'c')");
    }

    // The order of these members matters: scope needs the path of tmp, and destruction runs in
    // reverse, so db goes while the folder and the redirected path are still in place.
    datatest::TempDir tmp;
    datatest::FileUtilsScope scope{tmp.dir()};
    ResourcesDbSqliteManager db;
};

TEST_F(ResourcesDbTest, SearchCountReadsTheFirstCell) {
    const struct {
        const char* sql;
        int expected;
    } cases[] = {
        {"select count(*) from t", 3},
        {"select n from t order by n desc", 9},
        {"select n from t where n > 100", 0},   // no row
        {"select max(n) from t where n > 100", 0},  // a NULL cell
        {"select '42abc'", 42},
        {"select ' -17'", -17},
        {"select 'abc'", 0},
        {"select 99999999999", 2147483647},       // beyond int: clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db.searchCount(c.sql), c.expected);
        EXPECT_EQ(db.resultCode, SQLITE_OK);
    }
}

TEST_F(ResourcesDbTest, SearchCountOfMalformedSqlIsMinusOne) {
    EXPECT_EQ(db.searchCount("selec count(*) frm t"), -1);
    EXPECT_EQ(db.resultCode, SQLITE_ERROR);
    EXPECT_EQ(db.searchCount("select count(*) from missing"), -1);
}

TEST_F(ResourcesDbTest, SearchDataGivesNullAsEmptyText) {
    auto rows = db.searchData("select n,s from t order by id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].at("n"), "7");
    EXPECT_EQ(rows[1].at("s"), "");
    EXPECT_EQ(rows[2].at("s"), "c");
}

TEST_F(ResourcesDbTest, FileIsInTheWritablePathAndPersists) {
    // Closing first means the second manager must get the rows from the file, not from a
    // connection that is still open.
    EXPECT_EQ(db.closeDataBase(), SQLITE_OK);
    EXPECT_TRUE(std::filesystem::exists(tmp.file("res.db")));
    ResourcesDbSqliteManager again;
    ASSERT_TRUE(again.openSqliteDatebase("res.db"));
    EXPECT_EQ(again.searchCount("select count(*) from t"), 3);
}

TEST_F(ResourcesDbTest, NamesThatLeaveTheWritableDirectoryAreRefused) {
    const char* names[] = {"", ".", "..", "../escape.db", "sub/inner.db", "/tmp/abs.db",
                           "back\\slash.db"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(db.openSqliteDatebase(name));
        EXPECT_EQ(db.resultCode, SQLITE_CANTOPEN);
        // The refused open has also dropped the connection made before it, otherwise this query
        // would return 1.
        EXPECT_EQ(db.searchCount("select 1"), -1);  // nothing stays open
    }
    // The length of 6 keeps the embedded NUL in the string; without it the name would end after
    // "a" and be an ordinary one.
    EXPECT_FALSE(db.openSqliteDatebase(std::string("a\0b.db", 6)));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("../escape.db")));
    // An ordinary name still works afterwards.
    EXPECT_TRUE(db.openSqliteDatebase("res.db"));
    EXPECT_EQ(db.searchCount("select count(*) from t"), 3);
}

TEST(SqliteOps, LeadingIntReadsLikeAtoi) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{nullptr, 0}, {"", 0},     {"12", 12},           {"  +8x", 8},
                 {"-0", 0},    {"- 3", 0},  {"-2147483648", INT_MIN}, {"-99999999999", INT_MIN},
                 {"3.9", 3}};
    // Reading stops at the first character that cannot continue the number, so "3.9" gives 3 and
    // "- 3" gives 0, while a value below the int range is held at INT_MIN.
    for (const auto& c : cases) {
        EXPECT_EQ(tunelore_data::leadingInt(c.text), c.expected) << (c.text ? c.text : "null");
    }
}

}  // namespace
