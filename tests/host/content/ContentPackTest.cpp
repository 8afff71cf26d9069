// The generated content pack: the generator has a rule for every name the game reads,
// pictures decode at their table size, sounds are real clips of the intended length, the
// text table reads back, a second build gives the same bytes, and an unchanged file is
// not made again. The pack is a small one (two levels a game) built once for the suite.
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
#include "host/content/GameManifest.h"
#include "host/content/Mp3Encoder.h"
#include "host/content/PackBuilder.h"
#include "host/content/SoundSynth.h"
#include "tests/support/TempDir.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const host::ManifestScope kSmall{2, 2, 2, 2};

class ContentPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        first_ = std::make_unique<TempDir>();
        manifest_ = host::gameManifest(kSmall);
        plan_ = host::planContent(manifest_);
        host::PackReport report;
        built_ = host::buildContentPack(first_->path() + "/pack", &report, manifest_);
        for (const std::string& e : report.errors) ADD_FAILURE() << e;
    }
    static void TearDownTestSuite() { first_.reset(); }
    static std::string file(const std::string& name) { return first_->path() + "/pack/" + name; }

    static std::unique_ptr<TempDir> first_;
    static bool built_;
    static host::Manifest manifest_;
    static host::ContentPlan plan_;
};
std::unique_ptr<TempDir> ContentPack::first_;
bool ContentPack::built_ = false;
host::Manifest ContentPack::manifest_;
host::ContentPlan ContentPack::plan_;

}  // namespace

TEST(GameManifest, GeneratorHasARuleForEveryNameOfTheWholeGame) {
    const host::Manifest& m = host::gameManifest();
    const host::ContentPlan plan = host::planContent(m);
    EXPECT_TRUE(plan.missing.empty()) << plan.missing.front();
    EXPECT_EQ(plan.pictures.size(), m.pictures.size());
    EXPECT_EQ(plan.sounds.size(), m.sounds.size());
    EXPECT_EQ(plan.texts.size(), m.keys.size());
    std::set<std::string> names(m.pictures.begin(), m.pictures.end());
    names.insert(m.sounds.begin(), m.sounds.end());
    EXPECT_EQ(names.size(), m.pictures.size() + m.sounds.size()) << "a file is listed twice";

    // Spot checks spelled out independently of the manifest: the last frame or clip of a
    // series, per-level keys at both ends, the names with odd spellings.
    for (const char* name : {"gatebg_4.png", "firework6.png", "game602_anim_star_13.png", "game666_anim_girl_8.png",
                             "game602_handanim_2.png", "game667_point_rm5.png", "btn_fallback4.png",
                             "game602_progess.png"})
        EXPECT_TRUE(names.count(name)) << name;
    for (const char* name : {"game602_140.mp3", "game602_140_a.mp3", "game667_84_a.mp3", "game665_music105.mp3",
                             "game666_ask_210.mp3", "game602_buttonclick.wav"})
        EXPECT_TRUE(names.count(name)) << name;
    EXPECT_FALSE(names.count("game602_141.mp3"));
    std::set<std::string> keys;
    for (const host::KeyRule& k : m.keys) keys.insert(k.key);
    for (const char* key : {"game602_asktime_1", "game602_author_140", "game665_answerd_105", "game665_right_1",
                            "game666_second_210", "game667_music_84", "del_acount_content", "yszc_yyxy_content"})
        EXPECT_TRUE(keys.count(key)) << key;
}

TEST_F(ContentPack, EveryPictureDecodesAtItsTableSize) {
    ASSERT_TRUE(built_);
    for (const host::PictureSpec& p : plan_.pictures) {
        SCOPED_TRACE(p.file);
        engine::Image img;
        ASSERT_TRUE(img.initWithImageFile(file(p.file)));
        EXPECT_EQ(img.getWidth(), p.width);
        EXPECT_EQ(img.getHeight(), p.height);
        const uint8_t* px = img.getData();
        auto at = [&](int x, int y) { return px + (size_t(y) * size_t(p.width) + size_t(x)) * 4; };
        if (p.look == host::Look::Backdrop) {
            // A gradient: opaque, and the top differs clearly from the bottom.
            const uint8_t* top = at(p.width / 2, 0);
            const uint8_t* bottom = at(p.width / 2, p.height - 1);
            EXPECT_EQ(top[3], 255);
            EXPECT_GT(std::abs(top[0] - bottom[0]) + std::abs(top[1] - bottom[1]) + std::abs(top[2] - bottom[2]), 60);
        } else if (p.look != host::Look::Dim) {
            // Shapes stand on transparency: the corner is clear, and something is drawn
            // (the last frames of a fading star are drawn faint on purpose).
            EXPECT_EQ(at(0, 0)[3], 0);
            uint8_t most = 0;
            for (size_t i = 3; i < img.getDataLen(); i += 4) most = std::max(most, px[i]);
            EXPECT_GT(most, 80);
        }
    }
}

TEST_F(ContentPack, SoundsAreClipsOfTheirIntendedLength) {
    ASSERT_TRUE(built_);
    for (const host::SoundSpec& s : plan_.sounds) {
        SCOPED_TRACE(s.file);
        const engine::ClipInfo info = engine::probeClipFile(file(s.file));
        const bool wav = s.file.size() > 4 && s.file.compare(s.file.size() - 4, 4, ".wav") == 0;
        EXPECT_EQ(info.format, wav ? engine::ClipFormat::Wav : engine::ClipFormat::Mp3);
        double low = 0.1, high = 1.0;  // the short effects
        switch (s.kind) {
            case host::SoundKind::Music: low = 8.0, high = 16.0; break;
            case host::SoundKind::Fanfare: low = 2.0, high = 5.0; break;
            case host::SoundKind::Sad: low = 2.0, high = 4.0; break;
            case host::SoundKind::Clip:
                // A looped clip is rounded up to whole bars; the others are as long as asked.
                low = s.loops ? s.seconds : s.seconds - 0.1;
                high = s.loops ? s.seconds + 3.0 : s.seconds + 0.1;
                EXPECT_GT(s.speakBy, 0.0);
                EXPECT_LE(s.speakBy, std::max(s.seconds, low));
                break;
            default: break;
        }
        EXPECT_GE(info.seconds, low);
        EXPECT_LE(info.seconds, high);
    }
}

TEST_F(ContentPack, TextTableAndDocumentsReadBack) {
    ASSERT_TRUE(built_);
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    const engine::ValueMap root = fu->getValueMapFromFile(file("strings.plist"));
    const engine::ValueMap& meta = root.count("metadata") ? root.at("metadata").asValueMap() : engine::ValueMap();
    ASSERT_TRUE(meta.count("format"));
    EXPECT_EQ(meta.at("format").getType(), engine::Value::Type::INTEGER);
    EXPECT_EQ(meta.at("format").asInt(), 1);
    ASSERT_TRUE(root.count("data"));
    const engine::ValueMap& data = root.at("data").asValueMap();
    EXPECT_EQ(data.size(), manifest_.keys.size());
    EXPECT_EQ(data.at("loading").asString(), "Loading...");
    EXPECT_EQ(data.at("game665_right_1").getType(), engine::Value::Type::INTEGER);
    EXPECT_EQ(data.at("game602_asktime_2").getType(), engine::Value::Type::INTEGER);
    EXPECT_FALSE(data.at("game602_answer_1").asString().empty());

    // Deployment settings ship unconfigured: no address is built in.
    const engine::ValueMap settings = fu->getValueMapFromFile(file("settings.plist"));
    ASSERT_TRUE(settings.count("feedbackServer"));
    ASSERT_TRUE(settings.count("policyHost"));
    EXPECT_EQ(settings.at("feedbackServer").asString(), "");
    EXPECT_EQ(settings.at("policyHost").asString(), "");
    EXPECT_EQ(fu->getValueMapFromFile(file("books.plist")).count("dict"), 1u);
}

TEST_F(ContentPack, SecondBuildGivesTheSameBytesAndLeavesNoTemporaries) {
    ASSERT_TRUE(built_);
    TempDir second;
    host::PackReport report;
    ASSERT_TRUE(host::buildContentPack(second.path(), &report, manifest_));
    EXPECT_EQ(report.reused, 0);
    const std::vector<std::string> names = second.list();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (name == host::kStampFile) continue;
        EXPECT_NE(name[0], '.') << "temporary file left behind";
        EXPECT_EQ(readAll(second.path() + "/" + name), readAll(file(name)));
    }
    // Every file, the text table, the documents and the stamps.
    EXPECT_EQ(names.size(), manifest_.pictures.size() + manifest_.sounds.size() + 1 + manifest_.documents.size() + 1);
}

TEST_F(ContentPack, RebuildMakesOnlyMissingOrChangedFiles) {
    ASSERT_TRUE(built_);
    TempDir dir;
    const std::string pack = dir.path() + "/pack";
    host::Manifest small;
    small.pictures = {"btn_exit.png", "ball.png"};
    small.sounds = {"ef_btn.mp3", "game602_buttonclick.wav"};
    host::PackReport report;
    ASSERT_TRUE(host::buildContentPack(pack, &report, small));
    EXPECT_EQ(report.reused, 0);

    ASSERT_EQ(std::remove((pack + "/ball.png").c_str()), 0);
    dir.write("pack/ef_btn.mp3", "overwritten since it was made");
    ASSERT_TRUE(host::buildContentPack(pack, &report, small));
    EXPECT_EQ(report.reused, 2);  // the deleted picture and the overwritten sound are made again
    EXPECT_EQ(readAll(pack + "/ball.png"), readAll(file("ball.png")));
    EXPECT_EQ(readAll(pack + "/ef_btn.mp3"), readAll(file("ef_btn.mp3")));

    // A stamp that does not match its row (as after a change of the row) remakes the file.
    dir.write("pack/.stamps", "0000000000000000:0 ef_btn.mp3\n");
    ASSERT_TRUE(host::buildContentPack(pack, &report, small));
    EXPECT_EQ(report.reused, 0);
    ASSERT_TRUE(host::buildContentPack(pack, &report, small));
    EXPECT_EQ(report.reused, 4);
}

TEST(SoundSynth, ClipWhoseWordsOutlastTheListeningTimeFails) {
    host::SoundSpec s{"x.mp3", host::SoundKind::Clip};
    s.speech = "These words are far too many to be said within the single second this clip allows for them.";
    s.seconds = 3;
    s.speakBy = 1;
    std::string error;
    EXPECT_TRUE(host::synthesize(s, &error).empty());
    EXPECT_NE(error.find("listening time"), std::string::npos) << error;
}

TEST(ContentCommand, ChecksUsageAndReportsFailure) {
    TempDir dir;
    const std::string blocker = dir.path() + "/file";
    dir.write("file", "not a directory");
    const std::string under = blocker + "/pack";
    struct Case {
        std::vector<std::string> args;
        int expected;
    };
    const Case cases[] = {
        {{"content"}, 2},
        {{"content", "build"}, 2},
        {{"content", "frobnicate", dir.path()}, 2},
        {{"content", "check", dir.path()}, 1},  // an empty directory lacks everything
        {{"content", "check", blocker}, 1},     // not a directory
        {{"content", "build", under}, 1},       // cannot be created: a file stands in the way
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        EXPECT_EQ(host::runContentCommand(int(c.args.size()), argv.data()), c.expected) << c.args.back();
    }
}

TEST(Mp3Encoder, MissingEncoderFailsWithoutLeavingFiles) {
    TempDir dir;
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    ::setenv("PATH", (dir.path() + "/nothing-here").c_str(), 1);
    std::string error;
    const bool ok = host::encodeMp3(std::vector<int16_t>(4410, 0), 44100, dir.path() + "/x.mp3", &error);
    if (old) ::setenv("PATH", saved.c_str(), 1); else ::unsetenv("PATH");
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("lame"), std::string::npos) << error;
    EXPECT_TRUE(dir.list().empty());
}
