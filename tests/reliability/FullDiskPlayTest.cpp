// Playing on a full disk: the game plays on with what it writes kept for the run, says so
// once, and the store on disk stays as it was for the next start.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "tests/engine/platform/FullDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

namespace {

class FullDiskPlayTest : public ::testing::TestWithParam<FullDisk::Kind> {};

size_t occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_P(FullDiskPlayTest, TheGamePlaysOnAndTheStoredFileStaysAsItWas) {
    TempDir tmp;
    const std::string dir = tmp.path() + "/data";
    FullDisk disk(GetParam(), dir);
    if (!disk.available()) GTEST_SKIP() << "cannot mount a tmpfs here";
    host::HostOptions options = test::withKeys({{"point_game602", 7}, {"appUseTime_new", 1}});
    options.dataDir = dir;
    const std::string path = dir + "/UserDefault.kv";

    test::TestGame game;
    game.bootToMenu(options);
    const std::string before = engine::FileUtils::getInstance()->getStringFromFile(path);
    ASSERT_FALSE(before.empty());

    disk.fill();
    ::testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round) {  // each choice of a game writes "savedItemNo"
        game.tap(50, 15);
        ASSERT_TRUE(game.runUntilScene("GateSence"));
        game.tap(50, 45);
        ASSERT_TRUE(game.runUntilScene("Game602GateSence"));
        EXPECT_EQ(game.kv("savedItemNo"), 1);  // kept for the run
        game.back();
        ASSERT_TRUE(game.runUntilScene("GateSence"));
        game.back();
        ASSERT_TRUE(game.runUntilScene("MenuSence"));
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(log, "cannot write"), 1u) << log;
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), before);
    game.shutdown();

    disk.release();
    game.boot(options);
    EXPECT_EQ(game.kv("savedItemNo"), std::nullopt);  // what the full disk refused is not there
    EXPECT_EQ(game.kv("point_game602"), 7);
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskPlayTest, ::testing::Values(FullDisk::Kind::INJECTED, FullDisk::Kind::TMPFS),
                         [](const auto& info) { return std::string(FullDisk::name(info.param)); });
