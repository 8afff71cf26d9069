// The loading scene: the percentage climbs with each completion, a missing picture still
// counts, the back key does nothing, and the menu follows the last picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/Director.h"
#include "engine/texture/TextureCache.h"
#include "scenes/front/LoadingSence.h"
#include "tests/support/TestGame.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string percentText(test::TestGame& game) {
    // The title comes first and the percentage second. With any other number of labels the result
    // is "?", which fails a comparison instead of reading past the end.
    const auto labels = game.labels();
    return labels.size() == 2 ? labels[1] : std::string("?");
}

// Steps one frame at a time, recording the percentage shown after each.
std::vector<std::string> percentsUntilMenu(test::TestGame& game) {
    // The first entry is taken before any frame is stepped, so entry k is the text after k frames.
    // The percentage test below relies on this index.
    std::vector<std::string> shown{percentText(game)};
    // The limit of 200 frames keeps a loading scene that never finishes from hanging the test.
    for (int frame = 0; frame < 200 && game.scene() == "LoadingSence"; ++frame) {
        game.frames(1);
        // The scene may change during the step, so it is checked again; the last entry is then the
        // last percentage the loading scene showed.
        if (game.scene() == "LoadingSence") shown.push_back(percentText(game));
    }
    return shown;
}

}  // namespace

TEST(LoadingSence, ListsTheFiftySevenSharedPictures) {
    const auto list = LoadingSence::pictureList();
    // The percentage test below divides by this same 57, so adding or removing a picture means
    // changing both, along with the positions checked here.
    ASSERT_EQ(list.size(), 57u);
    EXPECT_EQ(list.front(), "btn_exit.png");
    EXPECT_EQ(list[20], "menubg.png");
    EXPECT_EQ(list[37], "bigboom_1.png");
    EXPECT_EQ(list[49], "firework6.png");
    EXPECT_EQ(list.back(), "gatebg_4.png");
}

TEST(LoadingSence, PercentageClimbsWithEachCompletionThenTheMenuFollows) {
    test::TestGame game;
    game.boot();
    ASSERT_EQ(game.scene(), "LoadingSence");
    EXPECT_EQ(game.labels().front(), "Loading...");
    // The cached background completes inside init: the first completion shows 1%.
    const std::vector<std::string> shown = percentsUntilMenu(game);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "1%");
    // The host hands over two completions a frame: 1, 3, 5, ... 29 (50%) ... 57 (100%).
    const int completions[] = {1, 29, 57};
    for (int n : completions) {
        // Entry 0 has one completion and each later entry two more, so n completions are reached
        // at entry (n - 1) / 2: 29 gives 14 and 57 gives 28.
        const size_t frame = size_t(n - 1) / 2;
        ASSERT_LT(frame, shown.size());
        // The percentage is cut off, not rounded: 1 of 57 is 1.75 and shows 1%, 29 of 57 is 50.9
        // and shows 50%.
        EXPECT_EQ(shown[frame], std::to_string(int(float(n) / 57.0f * 100.0f)) + "%") << n << " completions";
    }
    EXPECT_EQ(shown[14], "50%");
    EXPECT_EQ(shown.back(), "100%");
    EXPECT_TRUE(game.runUntilScene("MenuSence", 0.1f));
    EXPECT_EQ(engine::TextureCache::getInstance()->getPendingCount(), 0u);
}

TEST(LoadingSence, AMissingPictureStillCounts) {
    TempDir dir;
    const fs::path pack = dir.file("pack");
    // A real copy is needed because two of its files are deleted next.
    fs::copy(test::assetsDir(), pack, fs::copy_options::recursive);
    fs::remove(pack / "fog_2.png");
    // This one is last in the picture list, so the step to the menu is tried with a final load
    // that fails. If a failure did not count, the text would stay below 100% until the frame
    // limit.
    fs::remove(pack / "gatebg_4.png");
    {
        test::TestGame game;
        host::HostOptions options;
        options.assetsDir = pack.string();
        game.boot(options);
        const auto shown = percentsUntilMenu(game);
        EXPECT_EQ(shown.back(), "100%");
        EXPECT_TRUE(game.runUntilScene("MenuSence", 0.1f));
    }
}

TEST(LoadingSence, TheBackKeyDoesNothing) {
    test::TestGame game;
    game.boot();
    game.back();
    game.back();
    EXPECT_FALSE(game.ended());
    EXPECT_EQ(game.scene(), "LoadingSence");
    // The ignored keys must not stop the loading either.
    EXPECT_TRUE(game.runUntilScene("MenuSence"));
}

TEST(LoadingSence, CopiesAnAssetToTheWritableDirectory) {
    test::TestGame game;
    game.boot();
    // Checked before the copy, so that the check after it shows a change and not a file that was
    // there all along.
    EXPECT_FALSE(LoadingSence::isFileExistInWritablePath("strings.plist"));
    EXPECT_TRUE(LoadingSence::copyFileToWritablePath("strings.plist"));
    EXPECT_TRUE(LoadingSence::isFileExistInWritablePath("strings.plist"));
    // Looks at the disk directly, so the result does not rest on the class's own lookup alone.
    EXPECT_TRUE(fs::exists(fs::path(game.host().dataDir()) / "strings.plist"));
    EXPECT_FALSE(LoadingSence::copyFileToWritablePath("no-such-asset.db3"));
}
