// The music import end to end, on a music folder the suite makes itself: songs of our own
// synthesis in MP3 (LAME), Ogg, FLAC, M4A and WAV (FFmpeg's encoders) with TagLib tags, and
// the bad input a real folder holds (a corrupt file, one without tags, one too short, a
// name that is not UTF-8, a tag with control characters, a song found twice). One import
// is made for the suite; the tests that change things work on their own copies.
#include "host/content/import/MusicImport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "core/GameCatalogue.h"
#include "engine/audio/ClipProbe.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "host/content/Catalogue.h"
#include "host/content/GameManifest.h"
#include "host/content/PackChecker.h"
#include "host/content/import/ClipMaker.h"
#include "host/content/import/ImportIndex.h"
#include "scenes/levels/LevelSelectLayer.h"
#include "tests/support/TempDir.h"
#include "tests/host/content/import/TestSongs.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace {

// One song of the music folder. The extension in file is all that tells the writer which format to
// make; sections lists seconds and level in turn, and tags holds title, artist, album and year in
// that order.
struct FixtureSong {
    const char* file;
    std::vector<testsongs::Section> sections;
    host::SongTags tags;
};

// Levels in dBFS: the quiet and the loud song lie 24 dB apart.
const std::vector<FixtureSong>& fixtureSongs() {
    // The position of an entry matters: it gives the song its seed and folder, the re-tagging test
    // takes index 2, and the shortened title is looked up as the last entry. The totals of files,
    // songs and duplicates follow from this table as well. It is static so that pointers to its
    // tags stay valid after the call.
    static const std::vector<FixtureSong> songs = {
        {"loud-middle.mp3", {{12, -30}, {12, -3}, {12, -30}}, {"Quiet Storm Rising", "Nova Reed", "Night Drive", 2001}},
        {"quiet.ogg", {{30, -26}}, {"Paper Lanterns", "Ivy Marsh", "Low Tide", 1998}},
        {"loud.flac", {{30, -2}}, {"Thunder Road", "Otto Kane", "High Tide", 2010}},
        {"plain.wav", {{30, -10}}, {}},
        {"caf\xE9 au lait.flac", {{30, -12}}, {"", "Lena Voss", "Morning", 2015}},
        {"short.mp3", {{3, -10}}, {"Tiny Tune", "Ivy Marsh", "Low Tide", 1998}},
        {"control.ogg", {{30, -12}}, {"Bell\x01Tower", "Max\tMoor", "Peaks", 2020}},
        {"zdup.flac", {{30, -14}}, {"paper lanterns", "Ivy Marsh", "Low Tide", 1998}},
        {"road.m4a", {{30, -11}}, {"Long Road", "Pia Lund", "Miles", 2005}},
        {"long.mp3", {{30, -9}}, {"A Very Long Title That Goes On And On Past Any Tile Edge", "Zed Quill", "Far", 2022}},
    };
    return songs;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Both texts must stand in the same message, so a "skipped" said of another file does not count.
bool said(const host::ImportReport& r, const std::string& file, const std::string& what) {
    return std::any_of(r.messages.begin(), r.messages.end(), [&](const std::string& m) {
        return m.find(file) != std::string::npos && m.find(what) != std::string::npos;
    });
}

// Every regular file under `dir` with its size and modification time.
std::map<std::string, std::pair<uint64_t, int64_t>> snapshot(const std::string& dir) {
    std::map<std::string, std::pair<uint64_t, int64_t>> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        // The pair is the inode number and the modification time in nanoseconds. The time shows a
        // file written in place, and the inode one that was replaced by a new file, even with the
        // same bytes. Keys are full paths, so only snapshots of the same folder can be compared.
        if (e.is_regular_file() && ::stat(e.path().c_str(), &st) == 0)
            out[e.path().string()] = {uint64_t(st.st_ino), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    return out;
}

engine::ValueMap stringsOf(const std::string& pack) {
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(pack + "/strings.plist");
    // Without a "data" dictionary the result is an empty map, in which levelShowing finds nothing
    // and returns 0.
    return root.count("data") ? root.at("data").asValueMap() : engine::ValueMap();
}

// The level of a game whose text under `prefix` is `text`; 0 when none.
int levelShowing(const engine::ValueMap& data, const char* prefix, int levels, const std::string& text) {
    // Levels count from 1, which leaves 0 free to mean none. A missing key is passed over, and the
    // lowest matching level wins.
    for (int n = 1; n <= levels; ++n) {
        const auto it = data.find(host::seriesName(prefix, n, ""));
        if (it != data.end() && it->second.asString() == text) return n;
    }
    return 0;
}

// Holds the one import that the tests share. SetUpTestSuite builds the music folder, takes a
// snapshot of it and imports it with seed 7 into pack(); the tests then read ok_, report_ and the
// pack. The state is static because googletest makes a new fixture object for each test. A test
// that imports again writes to a pack name or TempDir of its own, so pack() stays as the first
// import left it and the tests can run in any order.
class MusicImport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<TempDir>();
        music_ = root_->path() + "/music";
        fs::create_directories(music_ + "/more");
        uint32_t seed = 1;
        for (const FixtureSong& s : fixtureSongs()) {
            std::string error;
            // Odd seeds go to the top folder and even ones to more/, so the scan has to descend:
            // loud-middle.mp3 with seed 1 lies on top, quiet.ogg with seed 2 below. The path must
            // be built before the next statement raises the seed.
            const std::string path = music_ + (seed % 2 ? "/" : "/more/") + s.file;
            // A failed assertion leaves the set-up here, before the import runs. ok_ then keeps
            // its initial false, and the tests that start by asserting it stop at once.
            ASSERT_TRUE(testsongs::writeTagged(testsongs::synthesize(s.sections, seed++), path, s.tags, &error))
                << s.file << ": " << error;
        }
        // The name ends like music but the content is not, so this file is counted as scanned and
        // then skipped. The picture below must not be counted at all.
        root_->write("music/broken.mp3", std::string(20000, '\x5A'));
        root_->write("music/cover.jpg", "not music, not looked at");
        // Taken before the import, so that a later snapshot shows whether the import touched the
        // music.
        musicBefore_ = snapshot(music_);
        ok_ = runImport(music_, pack(), 7, &report_);
    }
    static void TearDownTestSuite() { root_.reset(); }

    static bool runImport(const std::string& music, const std::string& pack, uint64_t seed, host::ImportReport* r) {
        host::ImportOptions o;
        o.musicDir = music;
        o.packDir = pack;
        o.seed = seed;
        // The base pack supplies what the library does not fill; a later test compares those files
        // byte for byte with it.
        o.basePack = TUNELORE_TEST_ASSETS;
        // Keeps the progress lines out of the test output. The stream must stay open until
        // importMusic returns, and closing it deletes the temporary file.
        o.out = std::tmpfile();
        const bool ok = host::importMusic(o, r);
        std::fclose(o.out);
        return ok;
    }
    // A function and not a constant, because root_ has no folder before the set-up has run.
    static std::string pack() { return root_->path() + "/packs/one"; }

    static std::unique_ptr<TempDir> root_;
    static std::string music_;
    static std::map<std::string, std::pair<uint64_t, int64_t>> musicBefore_;
    static host::ImportReport report_;
    static bool ok_;
};
std::unique_ptr<TempDir> MusicImport::root_;
std::string MusicImport::music_;
std::map<std::string, std::pair<uint64_t, int64_t>> MusicImport::musicBefore_;
host::ImportReport MusicImport::report_;
bool MusicImport::ok_ = false;

}  // namespace

TEST_F(MusicImport, PackPassesTheCheckAndEachBadFileGetsALine) {
    ASSERT_TRUE(ok_) << joined(report_.problems);
    host::CheckReport check;
    EXPECT_TRUE(host::checkContentPack(pack(), &check)) << joined(check.problems);

    EXPECT_EQ(report_.files, 11);  // the ten songs and the corrupt file; the picture is not music
    EXPECT_EQ(report_.skipped, 1);
    EXPECT_EQ(report_.duplicates, 1);
    // 11 files less 1 skipped and 1 duplicate leave 9. The 3 s song still counts, since it is
    // padded and not refused.
    EXPECT_EQ(report_.songs, 9);
    const std::string all = joined(report_.messages);
    EXPECT_TRUE(said(report_, "broken.mp3", "skipped")) << all;
    EXPECT_TRUE(said(report_, "plain.wav", "no tags")) << all;
    // Only the plain tail of the name is looked for, so the test does not fix how the report
    // prints the byte that is not UTF-8.
    EXPECT_TRUE(said(report_, "au lait.flac", "not UTF-8")) << all;
    EXPECT_TRUE(said(report_, "control.ogg", "control characters")) << all;
    EXPECT_TRUE(said(report_, "short.mp3", "padded with silence")) << all;
    // zdup.flac has the tags of quiet.ogg except for the case of the title, but another seed and
    // level. The match therefore cannot rest on equal sound.
    EXPECT_TRUE(said(report_, "dup.flac", "counted once")) << all;

    // Every song once in each game; game 665 leaves out the song without an artist,
    // album or year to ask about.
    EXPECT_EQ(report_.fromLibrary[host::k602], 9);
    EXPECT_EQ(report_.fromLibrary[host::k666], 9);
    EXPECT_EQ(report_.fromLibrary[host::k667], 9);
    EXPECT_EQ(report_.fromLibrary[host::k665], 8);
}

TEST_F(MusicImport, LevelsShowTheLibraryAndTheRestStaysGenerated) {
    ASSERT_TRUE(ok_);
    const engine::ValueMap data = stringsOf(pack());
    // Titles on the tiles and in the name list, artists in the author line; cleaned and
    // shortened texts; the title of an untagged file from its name.
    const int level = levelShowing(data, "game602_answer_", host::kLevels602, "Quiet Storm Rising");
    ASSERT_GT(level, 0);
    // The nine library songs take the first nine levels, in whatever order the seed gives.
    EXPECT_LE(level, 9);
    EXPECT_EQ(data.at(host::seriesName("game602_author_", level, "")).asString(), "Nova Reed");
    // The control byte 01 in the tag has become a space here, as the tab has in "Max Moor" below.
    EXPECT_GT(levelShowing(data, "game667_music_", host::kLevels667, "Bell Tower"), 0);
    EXPECT_GT(levelShowing(data, "game666_name_", host::kLevels666, "plain"), 0);
    // This song has an empty title tag, so the title comes from the file name, where the single
    // byte E9 has to turn into the UTF-8 pair C3 A9.
    EXPECT_GT(levelShowing(data, "game602_answer_", host::kLevels602, "caf\xC3\xA9 au lait"), 0);
    EXPECT_GT(levelShowing(data, "game602_author_", host::kLevels602, "Max Moor"), 0);
    EXPECT_GT(levelShowing(data, "game667_music_", host::kLevels667, "Long Road"), 0);  // from M4A tags
    // The full title of the last song must appear on no level; the loop below looks for its
    // shortened form.
    EXPECT_EQ(levelShowing(data, "game602_answer_", host::kLevels602, fixtureSongs().back().tags.title), 0);
    bool shortened = false;
    for (int n = 1; n <= 9; ++n) {
        const std::string t = data.at(host::seriesName("game602_answer_", n, "")).asString();
        // A shortened title ends in an ellipsis, which is the three bytes E2 80 A6 in UTF-8. The
        // size test comes first because size() - 3 would wrap around on a shorter text.
        if (t.rfind("A Very Long", 0) == 0) shortened = t.size() > 3 && t.compare(t.size() - 3, 3, "\xE2\x80\xA6") == 0;
    }
    EXPECT_TRUE(shortened);
    // Beyond the library the generated songs play on.
    for (int n : {10, 50, host::kLevels602})
        EXPECT_EQ(data.at(host::seriesName("game602_answer_", n, "")).asString(), host::title602(n));
    EXPECT_EQ(data.at(host::seriesName("game666_name_", 10, "")).asString(), host::name666(10));
    // Level 10 is the first one after the nine songs, so its clip has to be the base pack's file
    // unchanged.
    EXPECT_EQ(readAll(pack() + "/game602_10.mp3"), readAll(std::string(TUNELORE_TEST_ASSETS) + "/game602_10.mp3"));
    EXPECT_EQ(readAll(pack() + "/game602_btn_back.png"),
              readAll(std::string(TUNELORE_TEST_ASSETS) + "/game602_btn_back.png"));
}

TEST_F(MusicImport, Game665AsksAboutTheTagsWithFourDistinctAnswers) {
    ASSERT_TRUE(ok_);
    const engine::ValueMap data = stringsOf(pack());
    std::map<std::string, const host::SongTags*> byTitle;
    // The keys are the raw tag titles, so a title that the import cleaned or shortened is not
    // found here and its question is passed over below.
    for (const FixtureSong& s : fixtureSongs()) byTitle[s.tags.title] = &s.tags;
    std::set<int> rights;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const std::string question = data.at(host::seriesName("game665_question_", n, "")).asString();
        const int right = data.at(host::seriesName("game665_right_", n, "")).asInt();
        // The range has to hold before the number is turned into a letter: 3 gives 'a' + 3 - 1 =
        // 'c' and so the key game665_answerc_.
        ASSERT_GE(right, 1);
        ASSERT_LE(right, 4);
        rights.insert(right);
        std::set<std::string> answers;
        for (const char* k : {"game665_answera_", "game665_answerb_", "game665_answerc_", "game665_answerd_"})
            answers.insert(data.at(host::seriesName(k, n, "")).asString());
        // The set drops equal texts, so a size of 4 proves that all four answers differ.
        EXPECT_EQ(answers.size(), 4u);
        const std::string rightText =
            data.at(host::seriesName(std::string("game665_answer") + char('a' + right - 1) + "_", n, "")).asString();
        const auto song = byTitle.find(data.at(host::seriesName("game665_title_", n, "")).asString());
        if (song == byTitle.end()) continue;  // a cleaned or shortened title
        if (question == "Who sings this song?") EXPECT_EQ(rightText, song->second->artist);
        else if (question == "Which album is this from?") EXPECT_EQ(rightText, song->second->album);
        else if (question == "In which year did it come out?") EXPECT_EQ(rightText, std::to_string(song->second->year));
        else ADD_FAILURE() << question;
    }
    // Seed 7 is fixed, so this result does not change by chance from run to run.
    EXPECT_GT(rights.size(), 1u) << "the right answer is placed by the seed, not always in one place";
}

TEST_F(MusicImport, ClipsAreMusicAtOneLoudness) {
    ASSERT_TRUE(ok_);
    const engine::ValueMap data = stringsOf(pack());
    // The two sources were made at -26 and -2 dBFS, so agreement after the import shows that the
    // loudness was evened out.
    const int quiet = levelShowing(data, "game602_answer_", host::kLevels602, "Paper Lanterns");
    const int loud = levelShowing(data, "game602_answer_", host::kLevels602, "Thunder Road");
    ASSERT_GT(quiet, 0);
    ASSERT_GT(loud, 0);
    std::vector<double> lufs;
    // The order fixes the indexes used below: lufs[0] is the quiet song's question clip and
    // lufs[1] the loud song's. The third entry is the loud song's answer clip, which is held to
    // the target only.
    for (const std::string& file : {host::seriesName("game602_", quiet, ".mp3"), host::seriesName("game602_", loud, ".mp3"),
                                    host::seriesName("game602_", loud, "_a.mp3")}) {
        SCOPED_TRACE(file);
        host::DecodedAudio clip;
        std::string error;
        ASSERT_TRUE(host::decodeAudio(pack() + "/" + file, &clip, &error)) << error;
        lufs.push_back(host::measureLoudness(clip.samples));
        EXPECT_NEAR(lufs.back(), host::kTargetLufs, 1.0);
        float peak = 0;
        for (float v : clip.samples) peak = std::max(peak, std::fabs(v));
        // Raising the quiet song must not push a sample to full scale.
        EXPECT_LT(peak, 1.0f);
    }
    // Tighter than the two checks against the target, which alone would let the clips lie 2 apart,
    // one above and one below.
    EXPECT_LE(std::fabs(lufs[0] - lufs[1]), 1.0);
    // The question clip lasts the listening time the level now has; the answer clip is the
    // part after it; game 665 plays both in one clip, pausing between them.
    EXPECT_EQ(data.at(host::seriesName("game602_asktime_", loud, "")).asInt(), host::kListenSeconds);
    const engine::ClipInfo q = engine::probeClipFile(pack() + "/" + host::seriesName("game602_", loud, ".mp3"));
    EXPECT_NEAR(q.seconds, host::kListenSeconds, 0.1);
    const engine::ClipInfo a = engine::probeClipFile(pack() + "/" + host::seriesName("game602_", loud, "_a.mp3"));
    EXPECT_NEAR(a.seconds, host::kAnswerClipSeconds, 0.1);
    // Each game draws its own order, so the level found in game 602 says nothing about this one.
    const int level665 = levelShowing(data, "game665_title_", host::kLevels665, "Thunder Road");
    ASSERT_GT(level665, 0);
    EXPECT_EQ(data.at(host::seriesName("game665_pausetime_", level665, "")).asInt(), host::kListenSeconds);
    const engine::ClipInfo both = engine::probeClipFile(pack() + "/" + host::seriesName("game665_music", level665, ".mp3"));
    // Both parts are in one file, so the tolerance is twice that of a single clip.
    EXPECT_NEAR(both.seconds, host::kListenSeconds + host::kAnswerClipSeconds, 0.2);
    // This local hides the helper function joined() for the rest of the test.
    host::DecodedAudio joined;
    std::string error;
    ASSERT_TRUE(host::decodeAudio(pack() + "/" + host::seriesName("game665_music", level665, ".mp3"), &joined, &error));
    EXPECT_NEAR(host::measureLoudness(joined.samples), host::kTargetLufs, 1.0);
    // 44.1 kHz stereo: the MP3 frame header of the first frame.
    const std::string bytes = readAll(pack() + "/" + host::seriesName("game602_", loud, ".mp3"));
    ASSERT_GT(bytes.size(), 4u);
    // An MPEG frame starts with a byte of all ones. The header bytes can be read at these fixed
    // places only because the file begins with a frame and not with an ID3 tag.
    EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
    // Bits 2 and 3 hold the sampling rate index. For a third byte of 0x90, 0x90 >> 2 is 0x24,
    // whose low two bits are 0.
    EXPECT_EQ((uint8_t(bytes[2]) >> 2) & 3, 0);  // 44.1 kHz for MPEG-1
    // The top two bits hold the channel mode, where 3 is mono: 0x44 gives 1, joint stereo, and
    // 0xC4 gives 3.
    EXPECT_NE((uint8_t(bytes[3]) >> 6) & 3, 3);  // not mono
}

TEST_F(MusicImport, SameSeedGivesTheSameBytesAndAnotherSeedAnotherOrder) {
    ASSERT_TRUE(ok_);
    host::ImportReport again, other;
    const std::string two = root_->path() + "/packs/two", three = root_->path() + "/packs/three";
    ASSERT_TRUE(runImport(music_, two, 7, &again)) << joined(again.problems);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(pack())) names.push_back(e.path().filename().string());
    // With equal counts, a file that only the second pack holds cannot go unnoticed, so it is
    // enough to walk the names of the first.
    ASSERT_EQ(names.size(), size_t(std::distance(fs::directory_iterator(two), fs::directory_iterator())));
    for (const std::string& name : names) EXPECT_EQ(readAll(pack() + "/" + name), readAll(two + "/" + name)) << name;

    ASSERT_TRUE(runImport(music_, three, 8, &other)) << joined(other.problems);
    // The texts name the song of each level, so another order shows up in this one file.
    EXPECT_NE(readAll(pack() + "/strings.plist"), readAll(three + "/strings.plist"));
}

TEST_F(MusicImport, ReadsOnlyTheMusicFolderAndLeavesNoTemporaries) {
    ASSERT_TRUE(ok_);
    EXPECT_EQ(snapshot(music_), musicBefore_);
    // An import's working folder lies beside the pack under a name that starts with a dot, like
    // the one planted in the re-import test.
    for (const auto& e : fs::directory_iterator(root_->path() + "/packs"))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    for (const auto& e : fs::directory_iterator(pack()))
        EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
}

TEST_F(MusicImport, SecondImportReusesWhatDidNotChange) {
    ASSERT_TRUE(ok_);
    // A pack and a music folder of its own, since both change here.
    TempDir dir;
    const std::string music = dir.path() + "/music", packDir = dir.path() + "/pack";
    fs::copy(music_, music, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    host::ImportReport first;
    ASSERT_TRUE(runImport(music, packDir, 7, &first)) << joined(first.problems);
    EXPECT_TRUE(first.changed);
    // Taken right after the first import, as the state that the second one must leave alone.
    const auto before = snapshot(packDir);

    // What an import stopped midway left beside the pack goes with the next import.
    dir.write(".pack.import-999999999/game602_1.mp3", "half made");
    host::ImportReport second;
    ASSERT_TRUE(runImport(music, packDir, 7, &second)) << joined(second.problems);
    // The exact list shows that the planted working folder is gone and that the second import left
    // none of its own.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"music", "pack"}));
    EXPECT_FALSE(second.changed);
    EXPECT_EQ(second.clipsMade, 0);
    EXPECT_EQ(second.songsDecoded, 0);
    // Inodes are compared too, so even replacing a file with an identical copy would fail.
    EXPECT_EQ(snapshot(packDir), before) << "an unchanged import rewrote a file";

    // New tags on one song: only its clips are made again, the others are taken over.
    host::SongTags tags = fixtureSongs()[2].tags;
    tags.title = "Thunder Way";
    // Index 2 is loud.flac, made with seed 3. That is odd, so the file lies in the top folder and
    // the path needs no more/.
    ASSERT_TRUE(host::writeSongTags(music + "/" + fixtureSongs()[2].file, tags));
    host::ImportReport third;
    ASSERT_TRUE(runImport(music, packDir, 7, &third)) << joined(third.problems);
    EXPECT_TRUE(third.changed);
    EXPECT_EQ(third.songsDecoded, 1);
    EXPECT_EQ(third.clipsMade, 6);  // two in 602 and 667, one in 665 and 666
    // Nine songs in three games and eight in game 665 make 2 * 9 + 9 + 2 * 9 + 8 = 53 clips, so 47
    // are taken over.
    EXPECT_EQ(third.clipsReused, first.clipsMade - 6);
    EXPECT_GT(levelShowing(stringsOf(packDir), "game602_answer_", host::kLevels602, "Thunder Way"), 0);
    host::CheckReport check;
    EXPECT_TRUE(host::checkContentPack(packDir, &check)) << joined(check.problems);
}

TEST_F(MusicImport, RefusesToReplaceAFolderThatIsNotAPack) {
    TempDir dir;
    dir.write("stuff/notes.txt", "mine");
    host::ImportReport r;
    // The target exists and holds a file of the user's, so the import has to refuse before it
    // changes anything. The checks below want the note intact, no working folder beside it, and a
    // reason given.
    EXPECT_FALSE(runImport(music_, dir.path() + "/stuff", 7, &r));
    EXPECT_EQ(readAll(dir.path() + "/stuff/notes.txt"), "mine");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"stuff"});
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems[0].find("no content pack"), std::string::npos) << r.problems[0];
}

TEST_F(MusicImport, ALevelOfGame602ShowsTheImportedTitleOnATile) {
    ASSERT_TRUE(ok_);
    if (!GameCatalogue::game602.openQuiz) GTEST_SKIP() << "game 602 has no quiz scene yet";
    // Level 1 is used because it is open without any progress. The title is read from the pack, so
    // the test does not depend on which song the seed put there.
    const std::string title = stringsOf(pack()).at("game602_answer_1").asString();
    test::TestGame game;
    host::HostOptions options;
    options.assetsDir = pack();
    game.bootToMenu(options);
    engine::Director::getInstance()->replaceScene(GameCatalogue::game602.openLevelSelect(1, true));
    game.frames(1);
    // The cast gives null when another layer is on screen, and the assertion stops the test before
    // page is used.
    auto* page = dynamic_cast<LevelSelectLayer*>(game.layer());
    ASSERT_NE(page, nullptr);
    game.tapNode(page->getGateIcons()[0]);  // level 1, open from the start
    ASSERT_TRUE(game.runUntilScene("Game602GameSence"));
    // The wait has to outlast the clip by a margin, because the tiles are not on screen while it
    // plays.
    game.wait(float(host::kListenSeconds) + 1.5f);  // the clip plays, then the tiles appear
    const std::vector<std::string> labels = game.labels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), title), labels.end()) << title << "\n" << joined(labels);
}

TEST_F(MusicImport, TheCommandReportsInPlainLinesOffATerminal) {
    ASSERT_TRUE(ok_);
    auto run = [](const std::string& args, std::string* output) {
        // Standard output is a pipe, standard error is joined to it and input comes from
        // /dev/null, so none of the three is a terminal.
        const std::string command = std::string(TUNELORE_BIN) + " content import " + args + " 2>&1 </dev/null";
        std::FILE* p = ::popen(command.c_str(), "r");
        char buf[4096];
        // The output is appended, not replaced, which is why a caller that runs the command again
        // clears its string first.
        for (size_t n; p && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) output->append(buf, n);
        const int status = p ? ::pclose(p) : -1;
        // Takes the exit code out of the wait status. A command that was killed, or a pipe that
        // could not be opened, gives -1 and so matches neither 0 nor 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    const std::string packDir = root_->path() + "/packs/command";
    EXPECT_EQ(run("'" + music_ + "' '" + packDir + "' --seed 7", &out), 0) << out;
    EXPECT_NE(out.find("content import: scanned 11 of 11\n"), std::string::npos) << out;
    EXPECT_NE(out.find("broken.mp3: is not a music file FFmpeg can read; skipped\n"), std::string::npos) << out;
    EXPECT_NE(out.find("game 602: 9 of 140 levels from the library"), std::string::npos) << out;
    // A progress bar redraws its line with carriage returns, so not a single one may turn up in
    // piped output.
    EXPECT_EQ(out.find('\r'), std::string::npos) << "no bar off a terminal";
    // The music and seed 7 are those of the set-up, so the command has to place the songs just as
    // the direct call did.
    EXPECT_EQ(readAll(packDir + "/strings.plist"), readAll(pack() + "/strings.plist"));

    // The cases are a seed that is not a number, a single folder, and --seed without its value.
    // Each must end with status 2.
    for (const char* bad : {"--seed x a b", "onlyone", "a b --seed"}) {
        out.clear();
        EXPECT_EQ(run(bad, &out), 2) << bad;
    }
}
