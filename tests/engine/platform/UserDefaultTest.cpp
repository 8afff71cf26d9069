/*
 * Checks the integer store kept in UserDefault.kv, both through the singleton and through the
 * functions that serialize and parse its text. The fixture points the writable path at a fresh
 * folder, and restart() discards the instance so that values must come back from disk rather than
 * memory. Damaged files are put in place before the first getInstance(), because that is when the
 * store is read.
 */
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefaultFormat.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using engine::IntegerEntries;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance left from earlier would still hold another folder's values. Dropping it
        // makes the next getInstance() build a store in this test's folder.
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(tmp.path());
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        // Tests that provoke read errors switch logging off. Turning it on here covers them even
        // when an assertion ends the test early.
        engine::setLogEnabled(true);
    }
    // What a restart of the app sees: the store read again from disk.
    UserDefault* restart() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    TempDir tmp;
};

}  // namespace

TEST_F(UserDefaultTest, ValuesSurviveARestartAndAbsentKeysGiveTheDefault) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getFilePath(), tmp.path() + "/UserDefault.kv");
    EXPECT_EQ(ud->getIntegerForKey("point_game602", 50), 50);
    EXPECT_EQ(tmp.list(), std::vector<std::string>{});  // reading alone writes nothing

    // The keys include the format's own separators (tab, newline, backslash), control bytes, the
    // empty key and "end", the word that closes the file, so each must be escaped or told apart
    // from the syntax.
    const std::pair<std::string, int> entries[] = {
        {"finishGateId_game602", 5}, {"negative", -12}, {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0},
        {"tab\tnew\nline\\back\rslash\x01\x7f", 9}, {"\xE6\xAD\x8C", 3}, {"", 77}, {"end", 1},
    };
    for (const auto& e : entries) ud->setIntegerForKey(e.first.c_str(), e.second);
    ud->setIntegerForKey("finishGateId_game602", 6);  // replaced, not added

    ud = restart();
    for (const auto& e : entries) {
        SCOPED_TRACE(e.first);
        // The fallback 1234 is not among the stored values, so a lost entry can't pass for a
        // correct one.
        EXPECT_EQ(ud->getIntegerForKey(e.first.c_str(), 1234), e.first == "finishGateId_game602" ? 6 : e.second);
    }
    EXPECT_EQ(ud->getIntegerForKey("absent", -1), -1);
    EXPECT_EQ(ud->getIntegerForKey(nullptr, 8), 8);
    ud->setIntegerForKey(nullptr, 1);  // ignored, no crash
    EXPECT_EQ(tmp.list(), std::vector<std::string>{"UserDefault.kv"});
}

TEST_F(UserDefaultTest, CorruptFileIsKeptAsideAndDefaultsAreUsed) {
    const std::string path = tmp.path() + "/UserDefault.kv";
    // There is no closing "end" line, so the whole file is rejected, including the entry that
    // looks readable.
    const std::string garbage = "tunelore-kv 1\npoint_game602\t5";  // cut short
    tmp.write("UserDefault.kv", garbage);
    tmp.write("UserDefault.kv.corrupt", "an earlier casualty");
    engine::setLogEnabled(false);

    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("point_game602", 50), 50);
    ud->setIntegerForKey("savedItemNo", 2);

    FileUtils* fu = FileUtils::getInstance();
    // The name .corrupt is already taken, so the damaged file goes to .corrupt.1 and both survive.
    EXPECT_EQ(fu->getStringFromFile(path + ".corrupt"), "an earlier casualty");  // never replaced
    EXPECT_EQ(fu->getStringFromFile(path + ".corrupt.1"), garbage);
    // The new store holds only what was set after the damage. The 5 for point_game602 is not
    // salvaged, so its default of 50 is still returned.
    EXPECT_EQ(restart()->getIntegerForKey("savedItemNo", 1), 2);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("point_game602", 50), 50);
}

TEST_F(UserDefaultTest, UnreadableStoreIsLeftAloneWhenItCannotBeMovedAside) {
    // A directory in place of the file cannot be read; linking it aside is refused too.
    ::mkdir((tmp.path() + "/UserDefault.kv").c_str(), 0755);
    tmp.write("UserDefault.kv/keep", "x");
    engine::setLogEnabled(false);
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("a", 3);
    // Nothing can be saved at this path, yet the value set is still served from memory.
    EXPECT_EQ(ud->getIntegerForKey("a", 0), 3);  // kept for the run
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(tmp.path() + "/UserDefault.kv/keep"), "x");
}

TEST(UserDefaultFormat, ParsesOnlyWellFormedFiles) {
    IntegerEntries parsed;
    // Covers both int limits and a key made of the characters that need escaping.
    const IntegerEntries entries{{"a", 1}, {"b\\\t\n", -2147483648}, {"c", 2147483647}};
    const std::string good = engine::serializeUserDefaultFile(entries);
    ASSERT_TRUE(engine::parseUserDefaultFile(good.data(), good.size(), parsed));
    EXPECT_EQ(parsed, entries);

    // A store without entries is still a valid file, unlike the zero-length input refused below.
    const std::string empty = engine::serializeUserDefaultFile({});
    ASSERT_TRUE(engine::parseUserDefaultFile(empty.data(), empty.size(), parsed));
    EXPECT_TRUE(parsed.empty());

    // The parser accepts exactly one form: known version line, unique keys, a tab, a plain decimal
    // in int range, and "end" with its newline as the last bytes. The closing line is what exposes
    // a file that was cut short.
    const std::string bad[] = {
        "",
        "tunelore-kv 2\nend\n",                   // unknown version
        "tunelore-kv 1\n",                        // no terminator
        "tunelore-kv 1\nend",                     // terminator without newline
        "tunelore-kv 1\nend\nextra",              // bytes after the terminator
        "tunelore-kv 1\na\t1\na\t2\nend\n",       // duplicate key
        "tunelore-kv 1\na 1\nend\n",              // no tab
        "tunelore-kv 1\na\t\nend\n",              // no value
        "tunelore-kv 1\na\t2147483648\nend\n",    // above INT_MAX
        "tunelore-kv 1\na\t-2147483649\nend\n",   // below INT_MIN
        "tunelore-kv 1\na\t+1\nend\n",
        "tunelore-kv 1\na\t1x\nend\n",
        "tunelore-kv 1\na\\q\t1\nend\n",          // unknown escape
        "tunelore-kv 1\na\\x4\t1\nend\n",         // short hex escape
        "tunelore-kv 1\na\\x00\t1\nend\n",        // NUL is not a key byte
        "tunelore-kv 1\na\\\t1\nend\n",           // escape cut by the tab
        std::string("tunelore-kv 1\na\0b\t1\nend\n", 23),
    };
    for (const auto& bytes : bad) {
        SCOPED_TRACE(bytes);
        // The leftover entry shows that a failed parse empties the output, so a caller can't
        // mistake old entries for the file's content.
        parsed = {{"stale", 1}};
        EXPECT_FALSE(engine::parseUserDefaultFile(bytes.data(), bytes.size(), parsed));
        EXPECT_TRUE(parsed.empty());
    }
}
