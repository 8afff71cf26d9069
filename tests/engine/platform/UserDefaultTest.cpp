#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefaultFormat.h"
#include "tests/engine/platform/FullDisk.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using engine::IntegerEntries;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(tmp.path());
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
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

    const std::pair<std::string, int> entries[] = {
        {"finishGateId_game602", 5}, {"negative", -12}, {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0},
        {"tab\tnew\nline\\back\rslash\x01\x7f", 9}, {"\xE6\xAD\x8C", 3}, {"", 77}, {"end", 1},
    };
    for (const auto& e : entries) ud->setIntegerForKey(e.first.c_str(), e.second);
    ud->setIntegerForKey("finishGateId_game602", 6);  // replaced, not added

    ud = restart();
    for (const auto& e : entries) {
        SCOPED_TRACE(e.first);
        EXPECT_EQ(ud->getIntegerForKey(e.first.c_str(), 1234), e.first == "finishGateId_game602" ? 6 : e.second);
    }
    EXPECT_EQ(ud->getIntegerForKey("absent", -1), -1);
    EXPECT_EQ(ud->getIntegerForKey(nullptr, 8), 8);
    ud->setIntegerForKey(nullptr, 1);  // ignored, no crash
    EXPECT_EQ(tmp.list(), std::vector<std::string>{"UserDefault.kv"});
}

TEST_F(UserDefaultTest, CorruptFileIsKeptAsideAndDefaultsAreUsed) {
    const std::string path = tmp.path() + "/UserDefault.kv";
    const std::string garbage = "tunelore-kv 1\npoint_game602\t5";  // cut short
    tmp.write("UserDefault.kv", garbage);
    tmp.write("UserDefault.kv.corrupt", "an earlier casualty");
    engine::setLogEnabled(false);

    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("point_game602", 50), 50);
    ud->setIntegerForKey("savedItemNo", 2);

    FileUtils* fu = FileUtils::getInstance();
    EXPECT_EQ(fu->getStringFromFile(path + ".corrupt"), "an earlier casualty");  // never replaced
    EXPECT_EQ(fu->getStringFromFile(path + ".corrupt.1"), garbage);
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
    EXPECT_EQ(ud->getIntegerForKey("a", 0), 3);  // kept for the run
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(tmp.path() + "/UserDefault.kv/keep"), "x");
}

TEST_F(UserDefaultTest, OpeningRemovesOnlyItsOwnStaleTemporaryFiles) {
    UserDefault::getInstance()->setIntegerForKey("savedItemNo", 3);
    UserDefault::destroyInstance();
    const std::vector<std::string> stale = {"UserDefault.kv.tmp-a1B2c3", "UserDefault.kv.tmp-ZZZZZZ"};
    const std::vector<std::string> others = {
        "UserDefault.kv.tmp-abc12",    // five characters, not mkstemp's six
        "UserDefault.kv.tmp-abc1234",  // seven
        "UserDefault.kv.tmp-ab.123",   // not letters and digits
        "Other.kv.tmp-abc123",         // another file's temporary
        "xUserDefault.kv.tmp-abc123",
        "UserDefault.kv.corrupt",
    };
    for (const auto& name : stale) tmp.write(name, "tunelore-kv 1\nsavedItemNo\t");
    for (const auto& name : others) tmp.write(name, "keep");
    tmp.write("sub/UserDefault.kv.tmp-abc123", "keep");  // not the store's folder
    ::mkdir((tmp.path() + "/UserDefault.kv.tmp-dir123").c_str(), 0755);  // not a file
    tmp.write("outside", "keep");
    ASSERT_EQ(::symlink((tmp.path() + "/outside").c_str(), (tmp.path() + "/UserDefault.kv.tmp-lnk123").c_str()), 0);

    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("savedItemNo", 1), 3);
    std::vector<std::string> expected = others;
    for (const char* name : {"UserDefault.kv", "UserDefault.kv.tmp-dir123", "UserDefault.kv.tmp-lnk123", "outside", "sub"})
        expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tmp.list(), expected);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(tmp.path() + "/sub/UserDefault.kv.tmp-abc123"), "keep");
}

// A full disk: the store keeps what it had on disk, serves the new values for the run,
// says so once per stretch of failures, and writes everything once there is room again.
class UserDefaultFullDiskTest : public UserDefaultTest, public ::testing::WithParamInterface<FullDisk::Kind> {};

TEST_P(UserDefaultFullDiskTest, FailedWritesKeepTheOldFileAndAreReportedOnce) {
    const std::string dir = tmp.path() + "/data";
    FullDisk disk(GetParam(), dir);
    if (!disk.available()) GTEST_SKIP() << "cannot mount a tmpfs here";
    FileUtils::getInstance()->setWritablePath(dir);
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("savedItemNo", 2);
    const std::string path = dir + "/UserDefault.kv";
    const std::string before = FileUtils::getInstance()->getStringFromFile(path);
    ASSERT_FALSE(before.empty());

    disk.fill();
    ::testing::internal::CaptureStderr();
    ud->setIntegerForKey("savedItemNo", 3);
    ud->setIntegerForKey("point_game602", 49);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ud->getIntegerForKey("savedItemNo", 1), 3);  // kept for the run
    EXPECT_EQ(ud->getIntegerForKey("point_game602", 50), 49);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path), before);
    size_t reports = 0;
    for (size_t at = log.find("cannot write"); at != std::string::npos; at = log.find("cannot write", at + 1)) ++reports;
    EXPECT_EQ(reports, 1u) << log;
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;

    disk.release();
    ud->setIntegerForKey("appUseTime_new", 1);
    ud = restart();
    EXPECT_EQ(ud->getIntegerForKey("savedItemNo", 1), 3);
    EXPECT_EQ(ud->getIntegerForKey("point_game602", 50), 49);
    EXPECT_EQ(ud->getIntegerForKey("appUseTime_new", 0), 1);

    disk.fill();  // a new stretch of failures is reported again
    ::testing::internal::CaptureStderr();
    ud->setIntegerForKey("savedItemNo", 4);
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot write"), std::string::npos);
    disk.release();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_EQ(restart()->getIntegerForKey("savedItemNo", 1), 3);
}

INSTANTIATE_TEST_SUITE_P(Disks, UserDefaultFullDiskTest,
                         ::testing::Values(FullDisk::Kind::INJECTED, FullDisk::Kind::TMPFS),
                         [](const auto& info) { return std::string(FullDisk::name(info.param)); });

TEST(UserDefaultFormat, ParsesOnlyWellFormedFiles) {
    IntegerEntries parsed;
    const IntegerEntries entries{{"a", 1}, {"b\\\t\n", -2147483648}, {"c", 2147483647}};
    const std::string good = engine::serializeUserDefaultFile(entries);
    ASSERT_TRUE(engine::parseUserDefaultFile(good.data(), good.size(), parsed));
    EXPECT_EQ(parsed, entries);

    const std::string empty = engine::serializeUserDefaultFile({});
    ASSERT_TRUE(engine::parseUserDefaultFile(empty.data(), empty.size(), parsed));
    EXPECT_TRUE(parsed.empty());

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
        parsed = {{"stale", 1}};
        EXPECT_FALSE(engine::parseUserDefaultFile(bytes.data(), bytes.size(), parsed));
        EXPECT_TRUE(parsed.empty());
    }
}
