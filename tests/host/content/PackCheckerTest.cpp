// The content checker: the pack the build generates holds everything the game reads, and
// a broken pack fails with each fault named by its file or key.
#include "host/content/PackChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "host/content/PackBuilder.h"
#include "host/content/TextBoxes.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the checker on good packs and on packs damaged on purpose, and reads its verdict from the
// returned bool and the list of problem lines in the report. The first test takes the pack found
// at TUNELORE_TEST_ASSETS; the other two build small ones from a cut-down manifest, which must be
// handed to the checker as well, or it would ask for the whole game. Damage is done after a first
// check has passed, by deleting or overwriting files and by reading the text table, editing it and
// writing it back.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Both texts must occur in the same line, so a fault reported for another file does not count.
bool mentions(const std::vector<std::string>& problems, const std::string& name, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.find(name) != std::string::npos && p.find(what) != std::string::npos;
    });
}

}  // namespace

TEST(PackChecker, GeneratedPackHoldsEverythingTheGameReads) {
    host::CheckReport report;
    EXPECT_TRUE(host::checkContentPack(TUNELORE_TEST_ASSETS, &report)) << joined(report.problems);
    const host::Manifest& m = host::gameManifest();
    EXPECT_EQ(report.pictures, int(m.pictures.size()));
    EXPECT_EQ(report.sounds, int(m.sounds.size()));
    EXPECT_EQ(report.keys, int(m.keys.size()));

    // The same pack named relative to the working directory.
    const std::filesystem::path cwd = std::filesystem::current_path();
    // Works only if the last part of the assets path is "assets", the name given to the checker
    // next.
    std::filesystem::current_path(std::filesystem::path(TUNELORE_TEST_ASSETS).parent_path());
    const bool relativeOk = host::checkContentPack("assets", &report);
    // The working directory belongs to the process, so it is restored before the result is judged;
    // the result waits in relativeOk.
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(relativeOk) << joined(report.problems);
}

TEST(PackChecker, BrokenPackFailsNamingEachFault) {
    TempDir dir;
    const std::string pack = dir.path() + "/pack";
    // Two levels a game, and only the first pictures (which hold "ball.png"), so the
    // pack is quick to make.
    host::Manifest manifest = host::gameManifest(host::ManifestScope{2, 2, 2, 2});
    // Keeps the first 12 entries, so this depends on the order of the manifest: "ball.png" must
    // stay among them.
    manifest.pictures.resize(12);
    host::PackReport built;
    ASSERT_TRUE(host::buildContentPack(pack, &built, manifest)) << joined(built.errors);
    host::CheckReport report;
    // Shows that the small pack is whole, so that each problem found later comes from the damage
    // below.
    ASSERT_TRUE(host::checkContentPack(pack, &report, manifest)) << joined(report.problems);

    // A deleted clip, a corrupted picture, and a text table with a key removed, another
    // format and an out-of-range right answer.
    ASSERT_EQ(std::remove((pack + "/game602_2_a.mp3").c_str()), 0);
    // The eight signature bytes are right, so a checker that looked only at them would accept the
    // file.
    dir.write("pack/ball.png", "\x89PNG\r\n\x1a\n but nothing after the signature");
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    engine::ValueMap root = fu->getValueMapFromFile(pack + "/strings.plist");
    // This is a copy: the edits reach the file only after data is put back into root and root is
    // written.
    engine::ValueMap data = root["data"].asValueMap();
    data.erase("game602_answer_1");
    data["game665_right_2"] = engine::Value(7);
    data["game666_second_1"] = engine::Value(std::string("soon"));
    root["data"] = engine::Value(data);
    engine::ValueMap meta;
    meta["format"] = engine::Value(2);
    root["metadata"] = engine::Value(meta);
    ASSERT_TRUE(fu->writeValueMapToFile(root, pack + "/strings.plist"));

    EXPECT_FALSE(host::checkContentPack(pack, &report, manifest));
    const std::string all = joined(report.problems);
    EXPECT_TRUE(mentions(report.problems, "game602_2_a.mp3", "missing")) << all;
    EXPECT_TRUE(mentions(report.problems, "ball.png", "does not decode")) << all;
    EXPECT_TRUE(mentions(report.problems, "\"game602_answer_1\"", "missing")) << all;
    EXPECT_TRUE(mentions(report.problems, "strings.plist", "format\" is 2")) << all;
    EXPECT_TRUE(mentions(report.problems, "\"game665_right_2\"", "out of range 1 to 4")) << all;
    EXPECT_TRUE(mentions(report.problems, "\"game666_second_1\"", "expected an integer")) << all;
    // One line for each fault: the clip, the picture, the lost key, the format, the range and the
    // type. A fault that set off a second message would break the count.
    EXPECT_EQ(report.problems.size(), 6u) << all;
}

TEST(PackChecker, TextWiderThanItsBoxFailsAndItsShortenedFormPasses) {
    TempDir dir;
    const std::string pack = dir.path() + "/pack";
    host::Manifest manifest;
    // The text boxes take their room from the size of these pictures, so the pack needs them
    // besides the three keys.
    manifest.pictures = {"game602_answerbg.png", "game665_answer_a.png", "game666_answer_a.png"};
    manifest.keys = {{"game602_answer_1", host::KeyKind::Text},
                     {"game665_answera_1", host::KeyKind::Text},
                     {"game666_name_1", host::KeyKind::Text}};
    host::PackReport built;
    ASSERT_TRUE(host::buildContentPack(pack, &built, manifest)) << joined(built.errors);
    host::CheckReport report;
    ASSERT_TRUE(host::checkContentPack(pack, &report, manifest)) << joined(report.problems);

    const std::string tooLong = "A Title Much Too Long For Any Tile Of The Game To Show";
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    engine::ValueMap root = fu->getValueMapFromFile(pack + "/strings.plist");
    engine::ValueMap data = root["data"].asValueMap();
    for (const char* key : {"game602_answer_1", "game665_answera_1", "game666_name_1"})
        data[key] = engine::Value(tooLong);
    root["data"] = engine::Value(data);
    ASSERT_TRUE(fu->writeValueMapToFile(root, pack + "/strings.plist"));
    EXPECT_FALSE(host::checkContentPack(pack, &report, manifest));
    for (const char* key : {"game602_answer_1", "game665_answera_1", "game666_name_1"})
        EXPECT_TRUE(mentions(report.problems, std::string("\"") + key + "\"", "does not fit")) << joined(report.problems);

    // Shortened for its boxes, each text passes, keeps a beginning of the original and
    // says it was cut.
    for (const char* key : {"game602_answer_1", "game665_answera_1", "game666_name_1"}) {
        std::vector<std::pair<const host::TextBox*, host::BoxRoom>> boxes;
        for (const host::TextBox* box : host::textBoxesForKey(key)) {
            int w = 0, h = 0;
            // A box without a picture keeps a size of 0 by 0 for roomOf, while one whose picture
            // is not in this small pack is skipped.
            if (box->picture && !host::pngSize(pack + "/" + box->picture, &w, &h)) continue;
            boxes.emplace_back(box, host::roomOf(*box, w, h));
        }
        // With no box left there would be no limit to shorten to, and the checks below would mean
        // nothing.
        ASSERT_FALSE(boxes.empty()) << key;
        const std::string shown = host::shortenToFit(tooLong, boxes);
        SCOPED_TRACE(shown);
        // The ellipsis takes three bytes in UTF-8, so more than 8 bytes means that at least 6
        // bytes of the title are kept.
        EXPECT_GT(shown.size(), 8u);
        EXPECT_EQ(shown.compare(shown.size() - 3, 3, "\xE2\x80\xA6"), 0);
        // Compares all but the ellipsis: "A Title" followed by it is 10 bytes long, and its first
        // 7 must match the start of the original.
        EXPECT_EQ(tooLong.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0);
        // Text that already fits comes back unchanged, with no ellipsis.
        EXPECT_EQ(host::shortenToFit("Blue Moon", boxes), "Blue Moon");
        // Replaces the long text written earlier, so after the loop none of the three keys holds
        // it and the last check can pass.
        data[key] = engine::Value(shown);
    }
    root["data"] = engine::Value(data);
    ASSERT_TRUE(fu->writeValueMapToFile(root, pack + "/strings.plist"));
    EXPECT_TRUE(host::checkContentPack(pack, &report, manifest)) << joined(report.problems);
}
