/*
 * Exercises property list reading and writing, name lookup through search paths, the writable
 * folder and whole-file writes, all against real files in a temporary directory. The helpers build
 * a sample map, wrap XML bodies and parse raw bytes, so the malformed cases need no files. All
 * tests go through the FileUtils singleton, which the fixture destroys after each one so that
 * search paths and the writable path don't leak into the next.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "engine/platform/PropertyList.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using engine::PlistFormat;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void TearDown() override { FileUtils::destroyInstance(); }
    FileUtils* fu() { return FileUtils::getInstance(); }
    TempDir tmp;
};

// The values sit where a round trip is likely to lose something: both int limits, a fraction with
// no exact binary form, XML markup characters, non-ASCII text, and empty strings and lists.
ValueMap everyType() {
    return ValueMap{
        {"int", Value(42)},
        {"negative", Value(-7)},
        {"min", Value(INT_MIN)},
        {"max", Value(INT_MAX)},
        {"real", Value(0.1)},
        {"true", Value(true)},
        {"false", Value(false)},
        {"text", Value("a <b> & \"c\" \xE6\xAD\x8C")},
        {"empty", Value("")},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{{"k", Value(3.5)}})})},
        {"dict", Value(ValueMap{{"nested", Value(ValueMap{{"deep", Value("yes")}})}})},
    };
}

ValueMap parse(const std::string& bytes) {
    return FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string xmlPlist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

}  // namespace

TEST_F(FileUtilsTest, PlistRoundTripsEveryTypeInXmlAndBinary) {
    // The same map goes through both formats, so a type that only one of them preserves shows up
    // under that format's trace.
    for (PlistFormat format : {PlistFormat::XML, PlistFormat::BINARY}) {
        SCOPED_TRACE(format == PlistFormat::XML ? "xml" : "binary");
        std::string bytes;
        ASSERT_TRUE(engine::plistFromValueMap(everyType(), format, bytes));
        EXPECT_EQ(parse(bytes), everyType());
    }
    const std::string path = tmp.path() + "/out.plist";
    ASSERT_TRUE(fu()->writeValueMapToFile(everyType(), path));
    EXPECT_EQ(fu()->getValueMapFromFile(path), everyType());
    EXPECT_NE(fu()->getStringFromFile(path).find("<plist"), std::string::npos);  // written as XML
}

TEST_F(FileUtilsTest, PlistReaderMapsWideIntegersAndSkipsUnsupportedTypes) {
    const ValueMap m = parse(xmlPlist(
        "<dict><key>wide</key><integer>5000000000</integer>"
        "<key>wideNeg</key><integer>-5000000000</integer>"
        "<key>date</key><date>2020-01-01T00:00:00Z</date>"
        "<key>data</key><data>AAEC</data>"
        "<key>list</key><array><data>AAEC</data><integer>1</integer></array></dict>"));
    // 5000000000 is above INT_MAX (2147483647), so it comes back as a double, which holds it
    // exactly, rather than as a wrapped int.
    EXPECT_EQ(m.at("wide"), Value(5000000000.0));
    EXPECT_EQ(m.at("wideNeg"), Value(-5000000000.0));
    EXPECT_EQ(m.count("date"), 0u);
    EXPECT_EQ(m.count("data"), 0u);
    // The unsupported element is removed without a placeholder, so the 1 that was second moves to
    // index 0.
    EXPECT_EQ(m.at("list"), Value(ValueVector{Value(1)}));
}

TEST_F(FileUtilsTest, MalformedOrNonDictPlistGivesEmptyMap) {
    const std::string cases[] = {
        "",
        "not a plist at all",
        xmlPlist("<dict><key>a</key><integer>1</integer>"),           // cut short
        xmlPlist("<array><integer>1</integer></array>"),              // root is not a dict
        xmlPlist("<string>just text</string>"),
        "bplist00\x01\x02\x03",                                       // binary header, garbage body
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_TRUE(parse(bytes).empty());
    }
    // A binary list whose key holds a NUL byte: refused, not a crash inside libplist.
    std::string binary;
    ASSERT_TRUE(engine::plistFromValueMap(ValueMap{{"kQ", Value(1)}}, PlistFormat::BINARY, binary));
    // In a binary property list the byte 0x52 marks an ASCII string (5) of length 2. The match
    // starts at that marker, so 'k' is at key + 1 and 'Q' at key + 2.
    const size_t key = binary.find("\x52kQ");  // ASCII string object of length 2
    ASSERT_NE(key, std::string::npos);
    // The untouched bytes must parse first; otherwise the empty results below could have some
    // other cause.
    EXPECT_EQ(parse(binary).size(), 1u);
    binary[key + 2] = '\0';
    EXPECT_TRUE(parse(binary).empty());
    // The key is restored so that the cut trailer is the only damage left.
    binary[key + 2] = 'Q';
    binary.resize(binary.size() - 1);  // trailer cut
    EXPECT_TRUE(parse(binary).empty());

    EXPECT_TRUE(fu()->getValueMapFromData(nullptr, 10).empty());
    EXPECT_TRUE(fu()->getValueMapFromFile("missing.plist").empty());
}

TEST_F(FileUtilsTest, DeepNestingIsCutAtTheDepthBound) {
    std::string body;
    // Ten levels more than the bound, so the limit has to take effect and the innermost integer is
    // never reached.
    const int levels = engine::kMaxPlistDepth + 10;
    for (int i = 0; i < levels; ++i) body += "<dict><key>k</key>";
    body += "<integer>1</integer>";
    for (int i = 0; i < levels; ++i) body += "</dict>";
    const ValueMap m = parse(xmlPlist(body));
    int containers = 1;  // the root
    // Follows the "k" entries downwards and counts dictionaries. The deepest one kept has no "k",
    // which ends the walk, and the root counts as one level.
    for (const ValueMap* cur = &m; cur->count("k"); cur = &cur->at("k").asValueMap()) ++containers;
    EXPECT_EQ(containers, engine::kMaxPlistDepth);
}

TEST_F(FileUtilsTest, ResolvesNamesThroughSearchPathsInOrder) {
    tmp.write("first/a.png", "1");
    tmp.write("second/a.png", "2");
    tmp.write("second/sub/b.png", "3");
    tmp.write("secret.txt", "s");
    // One path lacks the trailing slash and the other has it. Both are stored with exactly one,
    // which also lets the repeated path be recognised as a duplicate.
    const std::string first = tmp.path() + "/first", second = tmp.path() + "/second/";
    fu()->setSearchPaths({first, second});
    fu()->addSearchPath(first);  // already there: ignored
    ASSERT_EQ(fu()->getSearchPaths(), (std::vector<std::string>{first + "/", second}));

    // a.png exists in both folders and the earlier path wins. Dots that stay inside a search path
    // are accepted and returned as written, while a name that climbs out is refused, even
    // "../second/a.png", which would land in another search path.
    struct Row {
        const char* name;
        std::string expected;
    } rows[] = {
        {"a.png", first + "/a.png"},
        {"sub/b.png", second + "sub/b.png"},
        {"sub/../sub/./b.png", second + "sub/../sub/./b.png"},
        {"missing.png", ""},
        {"", ""},
        {"../secret.txt", ""},
        {"sub/../../secret.txt", ""},
        {"../second/a.png", ""},
        {"sub", ""},  // a directory is not a file
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fu()->fullPathForFilename(row.name), row.expected);
    }
    const std::string absolute = tmp.path() + "/secret.txt";
    // An absolute path skips the search paths, so the file refused above as "../secret.txt" is
    // found this way, but only if it exists.
    EXPECT_EQ(fu()->fullPathForFilename(absolute), absolute);
    EXPECT_EQ(fu()->fullPathForFilename(tmp.path() + "/nope"), "");
    EXPECT_EQ(fu()->getStringFromFile("sub/b.png"), "3");
    EXPECT_TRUE(fu()->getDataFromFile("../secret.txt").empty());
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    EXPECT_EQ(fu()->getWritablePath(), "");
    // Neither w nor x exists yet, so the whole chain of folders has to be made.
    const std::string dir = tmp.path() + "/w/x";
    fu()->setWritablePath(dir);
    EXPECT_EQ(fu()->getWritablePath(), dir + "/");
    struct stat st;
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    fu()->setWritablePath(dir + "/");
    EXPECT_EQ(fu()->getWritablePath(), dir + "/");
}

TEST_F(FileUtilsTest, WriteReplacesWholeFileAndLeavesNoTemporaries) {
    const std::string path = tmp.path() + "/f.bin";
    ASSERT_TRUE(fu()->writeStringToFile("a long first version", path));
    // The second content is shorter, so leftovers of the first would show. Its zero byte checks
    // that length, not a terminator, decides how much is written.
    ASSERT_TRUE(fu()->writeDataToFile({'o', 'k', 0, 'z'}, path));
    EXPECT_EQ(fu()->getDataFromFile(path), (std::vector<uint8_t>{'o', 'k', 0, 'z'}));
    EXPECT_EQ(tmp.list(), std::vector<std::string>{"f.bin"});
    EXPECT_TRUE(fu()->isFileExist(path));
    EXPECT_FALSE(fu()->isFileExist(tmp.path()));

    // Unlike setWritablePath(), a write doesn't make missing parent folders. An empty path and one
    // ending in a slash name no file and fail too.
    EXPECT_FALSE(fu()->writeStringToFile("x", tmp.path() + "/no/such/dir/f"));
    EXPECT_FALSE(fu()->writeStringToFile("x", ""));
    EXPECT_FALSE(fu()->writeStringToFile("x", tmp.path() + "/"));
}
