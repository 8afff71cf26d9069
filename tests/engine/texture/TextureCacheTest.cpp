// The texture cache's asynchronous loads: fixed delivery in request order and N a frame,
// delivery as ready that does not wait behind a slower load, a cached picture at once, a
// missing or broken file with null, and pictures made in memory kept under a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/texture/Image.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/TestGame.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Puts an undecodable broken.png in a temporary directory that is searched along with the bundled
// assets, so a test can ask for a good picture, a broken one or, with absent.png, one that is in
// neither place.
class TextureCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::ofstream(dir_ / "broken.png") << "not a picture";
        FileUtils::getInstance()->setSearchPaths({test::assetsDir(), dir_.string()});
    }
    void TearDown() override {
        // The base class is torn down while FileUtils still exists; destroying it afterwards drops
        // the search paths, so no later test looks in the removed directory.
        EngineTest::TearDown();
        FileUtils::destroyInstance();
    }
    TempDir tmp_;
    // Initialised from tmp_, and members are built in declaration order, so tmp_ has to stay above
    // it.
    fs::path dir_ = tmp_.path();
};

}  // namespace

TEST_F(TextureCacheTest, FixedDeliveryComesInRequestOrderAndFailuresCompleteWithNull) {
    TextureCache* cache = TextureCache::getInstance();
    cache->setFixedDeliveryPerFrame(1);
    // ball.png is asked for twice, the second time while the first is still waiting, and both
    // requests must get a completion of their own.
    const std::vector<std::string> names = {"menubg.png", "absent.png", "ball.png", "broken.png", "sunshine.png",
                                            "ball.png"};
    std::vector<std::pair<std::string, bool>> completed;
    for (const std::string& name : names)
        cache->addImageAsync(name, [&completed, name](Texture2D* t) { completed.emplace_back(name, t != nullptr); });
    EXPECT_TRUE(completed.empty()) << "nothing completes inside the call unless it is cached";
    // One completion a frame for six requests takes six frames, with the failures using up a turn
    // like the others.
    frames(int(names.size()));
    ASSERT_EQ(completed.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(completed[i].first, names[i]);
        EXPECT_EQ(completed[i].second, names[i] != "absent.png" && names[i] != "broken.png") << names[i];
    }
    EXPECT_EQ(cache->getTextureForKey("ball.png")->getPath(), "ball.png");
}

TEST_F(TextureCacheTest, DeliveryAsReadyDoesNotWaitBehindASlowerLoad) {
    // A missing file is finished the moment it is asked for; the full-screen picture asked
    // for before it takes its loader milliseconds. The next frame hands the missing one over.
    TextureCache* cache = TextureCache::getInstance();
    // Zero means no fixed count: a finished load is handed over whatever was asked for before it.
    cache->setFixedDeliveryPerFrame(0);
    const std::vector<std::string> names = {"menubg.png", "absent.png", "sunshine.png"};
    std::vector<std::string> completed;
    for (const std::string& name : names)
        cache->addImageAsync(name, [&completed, name](Texture2D*) { completed.push_back(name); });
    frames(1);
    ASSERT_FALSE(completed.empty());
    EXPECT_EQ(completed.front(), "absent.png");
    EXPECT_EQ(std::count(completed.begin(), completed.end(), "menubg.png"), 0);
    // 5000 turns with a 200 microsecond sleep wait at least a second before giving up, so a load
    // that never finishes fails the test instead of hanging it.
    for (int i = 0; i < 5000 && completed.size() < names.size(); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Which of the two pictures finishes first is up to the loading, so only the set of names is
    // compared.
    std::sort(completed.begin(), completed.end());
    EXPECT_EQ(completed, (std::vector<std::string>{"absent.png", "menubg.png", "sunshine.png"}));
    EXPECT_NE(cache->getTextureForKey("menubg.png"), nullptr);
}

TEST_F(TextureCacheTest, ACachedPictureCompletesAtOnce) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* sync = cache->addImage("menubg.png");
    ASSERT_NE(sync, nullptr);
    // Leaves a load waiting, so the next call shows that a cached picture neither queues behind it
    // nor needs a frame. A null callback is allowed.
    cache->addImageAsync("ball.png", nullptr);
    Texture2D* got = nullptr;
    cache->addImageAsync("menubg.png", [&](Texture2D* t) { got = t; });
    EXPECT_EQ(got, sync);
}

TEST_F(TextureCacheTest, FixedDeliveryHandsOverExactlyNAFrame) {
    TextureCache* cache = TextureCache::getInstance();
    cache->setFixedDeliveryPerFrame(2);
    int completed = 0;
    for (const char* name : {"ball.png", "btn_exit.png", "sunshine.png", "gatebg.png", "absent.png"})
        cache->addImageAsync(name, [&](Texture2D*) { ++completed; });
    // Running totals for five requests at two a frame: 2, 4, then the single one left, then
    // nothing more.
    const int expected[] = {2, 4, 5, 5};
    for (int n : expected) {
        frames(1);
        EXPECT_EQ(completed, n);
    }
}

TEST_F(TextureCacheTest, APictureMadeInMemoryIsKeptUnderItsKey) {
    TextureCache* cache = TextureCache::getInstance();
    const uint8_t pixels[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
    Image image;
    ASSERT_TRUE(image.initWithRawData(pixels, sizeof pixels, 2, 1));
    Texture2D* made = cache->addImage(image, "frames/a.gif_0");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getPixelsWide(), 2);
    EXPECT_EQ(cache->getTextureForKey("frames/a.gif_0"), made);
    EXPECT_EQ(cache->addImage(image, "frames/a.gif_0"), made);  // the kept one, not a copy
    cache->removeTextureForKey("frames/a.gif_0");
    EXPECT_EQ(cache->getTextureForKey("frames/a.gif_0"), nullptr);
    // An image without pixels makes no texture.
    EXPECT_EQ(cache->addImage(Image(), "empty"), nullptr);
}
