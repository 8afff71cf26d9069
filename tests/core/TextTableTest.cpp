// The text table: which property lists load, and how values read as text and integers.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TextTable.h"
#include "engine/base/Value.h"
#include "engine/platform/Configuration.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

using engine::Value;
using engine::ValueMap;
namespace fs = std::filesystem;

namespace {

// Gives each test a directory of its own for strings.plist and a configuration without entries
// from earlier tests. The table puts its entries into the engine's Configuration, so that has to
// be reset along with the files.
class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({dir_.string()});
        engine::Configuration::getInstance()->reset();
    }
    void TearDown() override {
        // Both singletons are destroyed so that neither the loaded texts nor the search path
        // reaches a later test.
        engine::Configuration::destroyInstance();
        engine::FileUtils::destroyInstance();
    }
    // Writes strings.plist with the given root.
    void writeTable(const ValueMap& root) {
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(root, (dir_ / "strings.plist").string()));
    }
    // Builds the root load() expects: the format number under "metadata" and the texts under
    // "data".
    static ValueMap table(int format, ValueMap data) {
        return ValueMap{{"metadata", Value(ValueMap{{"format", Value(format)}})}, {"data", Value(std::move(data))}};
    }
    // Must be declared before dir_, which is initialised from it.
    TempDir tmp_;
    fs::path dir_ = tmp_.path();
};

TEST_F(TextTableTest, FormatOneLoadsEveryEntry) {
    writeTable(table(1, {{"loading", Value("Loading...")}, {"game602_answer_7", Value("Song seven")}}));
    EXPECT_TRUE(TextTable::load("strings.plist"));
    EXPECT_EQ(TextTable::text("loading"), "Loading...");
    EXPECT_EQ(TextTable::text("game602_answer_7"), "Song seven");
}

TEST_F(TextTableTest, OtherFormatsAndMissingPartsLoadNothing) {
    const ValueMap data{{"loading", Value("Loading...")}};
    const ValueMap cases[] = {
        table(2, data),
        ValueMap{{"data", Value(data)}},                                          // no metadata
        ValueMap{{"metadata", Value(ValueMap{{"format", Value(1)}})}},            // no data
        ValueMap{{"metadata", Value("format 1")}, {"data", Value(data)}},         // metadata not a dictionary
    };
    for (const ValueMap& root : cases) {
        // Starts every case without texts, so that "loading" can read as empty only if this load
        // added nothing.
        engine::Configuration::getInstance()->reset();
        writeTable(root);
        EXPECT_FALSE(TextTable::load("strings.plist"));
        EXPECT_EQ(TextTable::text("loading"), "");
    }
    EXPECT_FALSE(TextTable::load("absent.plist"));
}

TEST_F(TextTableTest, AnEngineKeyKeepsTheEnginesValue) {
    engine::Configuration* config = engine::Configuration::getInstance();
    // Stops the test here if there are no entries, since the next line reads the first one.
    ASSERT_FALSE(config->getAll().empty()) << "the engine has configuration entries of its own";
    // Takes whichever key comes first, so the test depends on no particular name.
    const std::string engineKey = config->getAll().begin()->first;
    const std::string engineValue = config->getValue(engineKey).asString();
    writeTable(table(1, {{engineKey, Value("from the file")}, {"title", Value("Tunelore")}}));
    // A clash with an engine key does not fail the load: that one entry is passed over and the
    // others are still added.
    EXPECT_TRUE(TextTable::load("strings.plist"));
    EXPECT_EQ(TextTable::text(engineKey), engineValue);
    EXPECT_EQ(TextTable::text("title"), "Tunelore");
}

TEST_F(TextTableTest, ValuesReadAsTextAndInteger) {
    struct Row {
        const char* key;
        Value value;
        const char* text;
        int integer;
    };
    // Text gives its leading digits, so "12s" is 12 and "abc" is 0. Reals are cut towards zero,
    // -2.75 to -2, and their text has sixteen decimals. The values pass through the file first, so
    // its way of storing them is covered too.
    const Row rows[] = {
        {"plain", Value("12"), "12", 12},
        {"suffix", Value("12s"), "12s", 12},
        {"words", Value("abc"), "abc", 0},
        {"integer", Value(15), "15", 15},
        {"negative", Value(-3), "-3", -3},
        {"real", Value(2.5), "2.5000000000000000", 2},
        {"negativeReal", Value(-2.75), "-2.7500000000000000", -2},
        {"yes", Value(true), "true", 1},
        {"no", Value(false), "false", 0},
    };
    ValueMap data;
    for (const Row& r : rows) data.emplace(r.key, r.value);
    writeTable(table(1, data));
    ASSERT_TRUE(TextTable::load("strings.plist"));
    for (const Row& r : rows) {
        EXPECT_EQ(TextTable::text(r.key), r.text) << r.key;
        EXPECT_EQ(TextTable::integer(r.key), r.integer) << r.key;
    }
    EXPECT_EQ(TextTable::text("absent"), "");
    // An absent key and a text without digits both read as 0, so the integer alone does not tell
    // them apart.
    EXPECT_EQ(TextTable::integer("absent"), 0);
}

TEST_F(TextTableTest, ASecondLoadAddsNothingNew) {
    writeTable(table(1, {{"loading", Value("first")}}));
    ASSERT_TRUE(TextTable::load("strings.plist"));
    writeTable(table(1, {{"loading", Value("second")}}));
    // The load succeeds although its one key is already taken; the earlier text stays, just as an
    // engine value does.
    ASSERT_TRUE(TextTable::load("strings.plist"));
    EXPECT_EQ(TextTable::text("loading"), "first");
}

}  // namespace
