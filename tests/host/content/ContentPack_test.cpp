// The generated content pack: every file the game names is there, pictures decode at the
// size their table gives, sounds are real MP3 of the intended length, the text table reads
// back, and a second build gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/ClipProbe.h"
#include "engine/platform/FileUtils.h"
#include "engine/texture/Image.h"
#include "host/content/ContentCommand.h"
#include "host/content/ContentTables.h"
#include "host/content/Mp3Encoder.h"
#include "host/content/PackBuilder.h"
#include "tests/engine/platform/TempDir.h"

namespace {

// Builds the whole pack once into a temporary directory and lets the tests of the suite read it
// from there, each comparing the files with the tables they were made from or with a list of names
// kept here. The fixture holds the directory, the build's result and its report as static members,
// and its tests stop at once if the build failed. One test builds a second pack to compare byte by
// byte. The last two tests stand outside the suite and drive the command line entry point and the
// MP3 encoder into failure.
std::string readAll(const std::string& path) {
    // Binary mode keeps line endings untranslated, so the comparison is of true bytes. A file that
    // cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every picture and sound the screens name, spelled out here independently of the table.
std::vector<std::string> namedFiles() {
    std::vector<std::string> names = {
        "btn_exit.png", "btn_fallback.png", "btn_main.png", "btn_next.png", "btn_prev.png", "btn_retry.png",
        "btn_sound_close.png", "btn_sound_open.png", "btn_start.png", "btn_start1.png", "ball.png",
        "ball_selected.png", "game_bushu.png", "game_gate.png", "game_jilu.png", "game_time.png", "game_star.png",
        "game_top.png", "game_top_small.png", "gatebg.png", "menubg.png", "progess.png", "progessbg.png",
        "resultbg.png", "resultbg_fail.png", "resultbg_finish.png", "resultbg_success.png", "sunshine.png",
        "yszc_bg.png", "yszc_btn_cancel.png", "yszc_btn_ok.png", "yszc_showbtn1.png", "yszc_showbtn2.png",
        "yszc_blackbg.png", "yszc_btn_back.png", "yszc_btn_second_exit.png", "yszc_btn_second_ok.png",
    };
    // The 37 single names and the 20 of the series below (3 + 4 + 6 + 3 + 4) make the 57 checked
    // later, so a name added to either list needs its count raised too.
    EXPECT_EQ(names.size(), 37u);
    char buf[32];
    const std::pair<const char*, int> series[] = {{"bigboom_", 3}, {"fog_", 4}, {"firework", 6}, {"title_", 3}, {"gatebg_", 4}};
    for (const auto& [prefix, count] : series)
        for (int i = 1; i <= count; ++i) {
            std::snprintf(buf, sizeof buf, "%s%d%s", prefix, i, ".png");
            names.push_back(buf);
        }
    EXPECT_EQ(names.size(), 57u);  // the loading scene's list
    for (const char* n : {"comment_showbtn.png", "del_account.png", "ball_selected2.png", "game665_btn_fallback.png",
                          "game665_btn_prev.png", "game665_btn_next.png", "game666_btn_fallback.png",
                          "game666_btn_prev.png", "game666_btn_next.png", "bgmusic_menu.mp3", "bgmusic_gate.mp3",
                          "ef_btn.mp3", "ef_wrong.mp3"})
        names.push_back(n);
    for (const char* game : {"602", "665", "666", "667"})
        for (const char* suffix : {"_gatebg.png", "_gate_open.png", "_gate_close.png", "_bgmusic_gate.mp3"})
            names.push_back(std::string("game") + game + suffix);
    return names;
}

class ContentPack : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Build errors are added as non-fatal failures,
    // so all of them are listed before the tests stop on built_.
    static void SetUpTestSuite() {
        first_ = std::make_unique<TempDir>();
        host::PackReport report;
        built_ = host::buildContentPack(first_->path() + "/pack", &report);
        for (const std::string& e : report.errors) ADD_FAILURE() << e;
        report_ = report;
    }
    // Destroys the directory object once the last test is done, rather than leaving it to static
    // destruction at exit.
    static void TearDownTestSuite() { first_.reset(); }
    static std::string file(const std::string& name) { return first_->path() + "/pack/" + name; }

    // Static because googletest makes a new fixture object for each test, while the pack has to
    // outlive them all.
    static std::unique_ptr<TempDir> first_;
    static bool built_;
    static host::PackReport report_;
};
std::unique_ptr<TempDir> ContentPack::first_;
bool ContentPack::built_ = false;
host::PackReport ContentPack::report_;

}  // namespace

TEST_F(ContentPack, HoldsEveryFileTheScreensName) {
    ASSERT_TRUE(built_);
    // The report must count one file per table row; the name list below then catches a row missing
    // from the table itself.
    EXPECT_EQ(report_.pictures, int(host::pictureTable().size()));
    EXPECT_EQ(report_.sounds, int(host::soundTable().size()));
    for (const std::string& name : namedFiles()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(file(name)));
    }
}

TEST_F(ContentPack, EveryPictureDecodesAtItsTableSize) {
    ASSERT_TRUE(built_);
    std::set<std::string> seen;
    for (const host::PictureSpec& p : host::pictureTable()) {
        SCOPED_TRACE(p.file);
        // Two rows with the same name would share one file in the pack, so only one of them could
        // be right about it.
        EXPECT_TRUE(seen.insert(p.file).second) << "listed twice";
        engine::Image img;
        ASSERT_TRUE(img.initWithImageFile(file(p.file)));
        EXPECT_EQ(img.getWidth(), p.width);
        EXPECT_EQ(img.getHeight(), p.height);
        const uint8_t* px = img.getData();
        // Gives the first of a pixel's four bytes, with rows stored top to bottom: in a picture
        // 100 wide, (0, 1) starts at byte 400.
        auto at = [&](int x, int y) { return px + (size_t(y) * size_t(p.width) + size_t(x)) * 4; };
        if (p.look == host::Look::Backdrop) {
            // A gradient: opaque, and the top differs clearly from the bottom.
            const uint8_t* top = at(p.width / 2, 0);
            const uint8_t* bottom = at(p.width / 2, p.height - 1);
            EXPECT_EQ(top[3], 255);
            // Sums the differences of red, green and blue: (200, 220, 250) over (170, 190, 235)
            // gives 30 + 30 + 15 = 75 and passes.
            EXPECT_GT(std::abs(top[0] - bottom[0]) + std::abs(top[1] - bottom[1]) + std::abs(top[2] - bottom[2]), 60);
        } else if (p.look != host::Look::Dim) {
            // Shapes stand on transparency: the corner is clear, and something is drawn.
            EXPECT_EQ(at(0, 0)[3], 0);
            uint8_t most = 0;
            // Starting at 3 and stepping by 4 visits the alpha bytes only, to find the most opaque
            // pixel.
            for (size_t i = 3; i < img.getDataLen(); i += 4) most = std::max(most, px[i]);
            EXPECT_GT(most, 100);
        }
    }
}

TEST_F(ContentPack, SoundsAreMp3OfTheirIntendedLength) {
    ASSERT_TRUE(built_);
    for (const host::SoundSpec& s : host::soundTable()) {
        SCOPED_TRACE(s.file);
        const engine::ClipInfo info = engine::probeClipFile(file(s.file));
        EXPECT_EQ(info.format, engine::ClipFormat::Mp3);
        // The three ranges do not overlap, so a sound made by the rule of another kind fails here.
        // Lengths are in seconds and come from probing the file, not from the table.
        switch (s.kind) {
            case host::SoundKind::Music:
                EXPECT_GE(info.seconds, 8.0);
                EXPECT_LE(info.seconds, 16.0);
                break;
            case host::SoundKind::Click:
                EXPECT_GE(info.seconds, 0.1);
                EXPECT_LE(info.seconds, 0.25);
                break;
            case host::SoundKind::Buzz:
                EXPECT_GE(info.seconds, 0.35);
                EXPECT_LE(info.seconds, 0.5);
                break;
        }
    }
}

TEST_F(ContentPack, TextTableReadsBackWithFormatOne) {
    ASSERT_TRUE(built_);
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(file("strings.plist"));
    // These stop the test because the at() lookups below need both keys to be present.
    ASSERT_TRUE(root.count("metadata"));
    ASSERT_TRUE(root.count("data"));
    const engine::ValueMap& meta = root.at("metadata").asValueMap();
    ASSERT_TRUE(meta.count("format"));
    // The type is checked apart from the value, so a format stored as text fails even if it would
    // read as 1.
    EXPECT_EQ(meta.at("format").getType(), engine::Value::Type::INTEGER);
    EXPECT_EQ(meta.at("format").asInt(), 1);
    const engine::ValueMap& data = root.at("data").asValueMap();
    // A key listed twice in the table would become one entry of the map and make this count fall
    // short.
    EXPECT_EQ(data.size(), host::textTable().size());
    ASSERT_TRUE(data.count("loading"));
    EXPECT_EQ(data.at("loading").asString(), "Loading...");
}

TEST_F(ContentPack, SecondBuildGivesTheSameBytesAndLeavesNoTemporaries) {
    ASSERT_TRUE(built_);
    // This pack goes straight into the temporary directory, without a "pack" subdirectory, so
    // list() gives the pack's own files.
    TempDir second;
    host::PackReport report;
    ASSERT_TRUE(host::buildContentPack(second.path(), &report));
    const std::vector<std::string> names = second.list();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(name[0], '.') << "temporary file left behind";
        // A name that only the second pack holds also fails here, as the first pack's side then
        // reads as empty.
        EXPECT_EQ(readAll(second.path() + "/" + name), readAll(file(name)));
    }
    // The loop sees only names present in the second pack, so the count is what catches a file it
    // lacks. The 1 is the text table.
    EXPECT_EQ(names.size(), host::pictureTable().size() + host::soundTable().size() + 1);
}

TEST(ContentCommand, ChecksUsageAndReportsFailure) {
    TempDir dir;
    const std::string blocker = dir.path() + "/file";
    dir.write("file", "not a directory");
    // A path below a regular file can never be created as a directory, whatever the user's
    // permissions.
    const std::string under = blocker + "/pack";
    struct Case {
        std::vector<std::string> args;
        int expected;
    };
    // Code 2 stands for a wrong command line, with an argument missing or a verb unknown, and 1
    // for a build that was tried and failed.
    const Case cases[] = {
        {{"content"}, 2},
        {{"content", "build"}, 2},
        {{"content", "frobnicate", dir.path()}, 2},
        {{"content", "check", dir.path()}, 0},
        {{"content", "build", under}, 1},  // cannot be created: a file stands in the way
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        // Ends the list with a null pointer as main's argv does; the count passed on leaves it
        // out. The other pointers lead into c.args, which outlives the call.
        argv.push_back(nullptr);
        EXPECT_EQ(host::runContentCommand(int(c.args.size()), argv.data()), c.expected) << c.args.back();
    }
}

TEST(Mp3Encoder, MissingEncoderFailsWithoutLeavingFiles) {
    TempDir dir;
    const char* old = std::getenv("PATH");
    // Copied because setenv may invalidate the text that getenv returned. After that, old only
    // tells whether PATH was set at all.
    const std::string saved = old ? old : "";
    ::setenv("PATH", (dir.path() + "/nothing-here").c_str(), 1);
    std::string error;
    const bool ok = host::encodeMp3(std::vector<int16_t>(4410, 0), 44100, dir.path() + "/x.mp3", &error);
    // Put back before the checks, since PATH belongs to the whole process and later tests would
    // inherit the broken one.
    if (old) ::setenv("PATH", saved.c_str(), 1); else ::unsetenv("PATH");
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("lame"), std::string::npos) << error;
    // The directory named in PATH was never created, so anything listed here was left by the
    // encoder call, be it output or a temporary.
    EXPECT_TRUE(dir.list().empty());
}
