// The GIF sprites: cache sprites (every frame decoded once into cached textures and sprite
// frames) and instant sprites (one texture, replaced when the frame changes), from a file
// path and from an asset name, driven by the director's frame loop.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/texture/Texture2D.h"
#include "gif/CacheGif.h"
#include "gif/CacheGifData.h"
#include "engine/texture/TextureCache.h"
#include "gif/InstantGif.h"
#include "gif/InstantGifData.h"
#include "tests/engine/EngineFixture.h"
#include "tests/gif/GifEncode.h"
#include "tests/support/TempDir.h"

namespace {

const giftest::Rgb kColours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// The first byte triple of what the sprite shows: which of kColours, or -1.
int shownColour(const engine::Sprite* sprite) {
    const engine::Texture2D* texture = sprite->getTexture();
    if (!texture || texture->getPixels().size() < 4) return -1;
    const auto& p = texture->getPixels();
    for (int i = 0; i < 4; ++i)
        if (p[0] == kColours[i].r && p[1] == kColours[i].g && p[2] == kColours[i].b) return i;
    return -1;
}

bool isScheduled(const engine::Node* node) {
    return engine::Director::getInstance()->getScheduler()->isScheduled(node, "update");
}

enum class Kind { Cache, CacheData, Instant, InstantData };
const Kind kKinds[] = {Kind::Cache, Kind::CacheData, Kind::Instant, Kind::InstantData};
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Cache: return "CacheGif";
        case Kind::CacheData: return "CacheGifData";
        case Kind::Instant: return "InstantGif";
        case Kind::InstantData: return "InstantGifData";
    }
    return "";
}

// A new sprite of the kind, initialised from the path: {sprite, init's answer}. The caller
// releases the sprite.
std::pair<GifBase*, bool> make(Kind kind, const std::string& path) {
    switch (kind) {
        case Kind::Cache: {
            auto* s = new CacheGif;
            return {s, s->init(path.c_str())};
        }
        case Kind::CacheData: {
            auto* s = new CacheGifData;
            return {s, s->init(path.c_str())};
        }
        case Kind::Instant: {
            auto* s = new InstantGif;
            return {s, s->init(path.c_str())};
        }
        case Kind::InstantData: {
            auto* s = new InstantGifData;
            return {s, s->init(path.c_str())};
        }
    }
    return {nullptr, false};
}

class GifSprite : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_FALSE(tmp_.path().empty());
        dir_ = tmp_.path();
        three_ = write("three.gif", {0, 1, 2});
        single_ = write("single.gif", {3});
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
    // A 2 x 1 file of solid frames of 100 ms, one a colour index.
    std::string write(const std::string& name, const std::vector<uint8_t>& colours) {
        giftest::File f;
        f.width = 2, f.height = 1;
        f.colors.assign(std::begin(kColours), std::end(kColours));
        for (uint8_t c : colours) f.frames.push_back(giftest::solid(0, 0, 2, 1, c, 10));
        const std::string path = dir_ + "/" + name;
        EXPECT_TRUE(giftest::writeFile(path, giftest::encode(f)));
        written_.push_back(path);
        return path;
    }
    TempDir tmp_;
    std::string dir_, three_, single_;
    std::vector<std::string> written_;
};

}  // namespace

TEST_F(GifSprite, ScheduledOnlyWithTwoFramesOrMore) {
    for (Kind kind : kKinds) {
        for (const std::string* path : {&single_, &three_}) {
            auto [sprite, ok] = make(kind, *path);
            ASSERT_TRUE(ok) << kindName(kind) << " " << *path;
            scene->addChild(sprite);
            EXPECT_EQ(isScheduled(sprite), path == &three_) << kindName(kind) << " " << *path;
            EXPECT_EQ(shownColour(sprite), path == &three_ ? 0 : 3) << kindName(kind);
            EXPECT_EQ(sprite->getContentSize(), engine::Size(2, 1));
            frames(1, 0.1f);  // 100 ms: still within frame 0
            EXPECT_EQ(shownColour(sprite), path == &three_ ? 0 : 3) << kindName(kind);
            sprite->removeFromParent();
            sprite->release();
        }
    }
}

TEST_F(GifSprite, StepsShowFramesByTimeAndIgnoreLongSteps) {
    // A step, then the colour a cache sprite and an instant sprite show. Cache progress:
    // 50, 110, 210, 310 - 300 = 10, (1.5 s ignored), 110, then 1110 - 300 = 810, past the
    // cycle: the frame stays until steps bring it back (910 -> 610, 710 -> 410, 510 -> 210).
    // The instant sprite's decoder wraps the time into the cycle at once (1110 -> 210).
    struct Step {
        float seconds;
        int cache, instant;
    };
    const Step steps[] = {{0.05f, 0, 0}, {0.06f, 1, 1}, {0.1f, 2, 2}, {0.1f, 0, 0}, {1.5f, 0, 0},
                          {0.1f, 1, 1},  {1.0f, 1, 2},  {0.1f, 1, 0}, {0.1f, 1, 1}, {0.1f, 2, 2}};
    for (Kind kind : kKinds) {
        auto [sprite, ok] = make(kind, three_);
        ASSERT_TRUE(ok) << kindName(kind);
        scene->addChild(sprite);
        sprite->release();
        const bool cache = kind == Kind::Cache || kind == Kind::CacheData;
        for (const Step& step : steps) {
            frames(1, step.seconds);
            EXPECT_EQ(shownColour(sprite), cache ? step.cache : step.instant)
                << kindName(kind) << " after a step of " << step.seconds;
        }
        if (cache) {
            auto* c = static_cast<CacheGifBase*>(sprite);
            EXPECT_EQ(c->getTotalDuration(), 300u);
            EXPECT_EQ(c->getProgress(), 210u);
            EXPECT_EQ(c->getCurrentIndex(), 2);
        }
        sprite->removeFromParent();
    }
}

TEST_F(GifSprite, FrameNamesAndInstanceNumbers) {
    CacheGif cache;
    ASSERT_TRUE(cache.init(three_.c_str()));
    EXPECT_EQ(cache.getGifFrameName(2), three_ + "_2");
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(three_ + "_1"), nullptr);

    // Each instant class counts on its own; two sprites of one file never share a texture.
    auto* a = new InstantGif;
    auto* other = new InstantGifData;
    auto* b = new InstantGif;
    ASSERT_TRUE(a->init(three_.c_str()) && b->init(three_.c_str()));
    EXPECT_EQ(b->getInstanceNo(), a->getInstanceNo() + 1);
    EXPECT_EQ(a->getGifFrameName(7), three_ + "_instant_" + std::to_string(a->getInstanceNo()));
    EXPECT_NE(a->getGifFrameName(0), b->getGifFrameName(0));
    EXPECT_NE(a->getTexture(), b->getTexture());
    auto* c = new InstantGifData;
    EXPECT_EQ(c->getInstanceNo(), other->getInstanceNo() + 1);

    engine::TextureCache* store = engine::TextureCache::getInstance();
    const std::string aName = a->getGifFrameName(0);
    EXPECT_EQ(store->getTextureForKey(aName), a->getTexture());
    a->release();  // an instant sprite takes its texture out of the texture cache
    EXPECT_EQ(store->getTextureForKey(aName), nullptr);
    EXPECT_NE(store->getTextureForKey(b->getGifFrameName(0)), nullptr);
    b->release();
    other->release();
    c->release();
}

TEST_F(GifSprite, AssetKindsNeedAGifExtension) {
    const std::pair<const char*, bool> names[] = {
        {"a.gif", true},  {"a.Gif", true}, {"a.gIf", true}, {"a.GIf", true}, {".gif", true},
        {"a.GIF", false}, {"a.giF", false},  // the "f" is lower case only
        {"gif", false},   {"agif", false}, {"a.png", false}, {"a.gifx", false}, {"a_gif", false}, {"", false},
    };
    for (const auto& [name, passes] : names) EXPECT_EQ(GifBase::hasGifExtension(name), passes) << name;
    EXPECT_FALSE(GifBase::hasGifExtension(nullptr));

    // The asset kinds check the name before reading: a GIF under another name is refused.
    const std::string renamed = dir_ + "/three.png";
    ASSERT_EQ(link(three_.c_str(), renamed.c_str()), 0);
    written_.push_back(renamed);
    const std::string upper = dir_ + "/THREE.GIf";
    ASSERT_EQ(link(three_.c_str(), upper.c_str()), 0);
    written_.push_back(upper);
    EXPECT_EQ(InstantGifData::create(renamed.c_str()), nullptr);
    EXPECT_NE(InstantGifData::create(upper.c_str()), nullptr);
    CacheGifData cache;
    EXPECT_FALSE(cache.init(renamed.c_str()));
}

TEST_F(GifSprite, InitFailsWithoutAReadableGif) {
    const std::string text = dir_ + "/text.gif";
    ASSERT_TRUE(giftest::writeFile(text, {'h', 'e', 'l', 'l', 'o', ' ', 'g', 'i', 'f'}));
    written_.push_back(text);
    const std::string broken = dir_ + "/broken.gif";
    {
        std::vector<uint8_t> bytes = giftest::encode([] {
            giftest::File f;
            f.width = 8, f.height = 8;
            f.colors.assign(std::begin(kColours), std::end(kColours));
            f.frames.push_back(giftest::solid(0, 0, 8, 8, 1));
            return f;
        }());
        bytes.resize(bytes.size() - 6);  // the frame's data break off
        ASSERT_TRUE(giftest::writeFile(broken, bytes));
        written_.push_back(broken);
    }
    for (Kind kind : kKinds) {
        for (const std::string& path : {dir_ + "/missing.gif", text, broken}) {
            auto [sprite, ok] = make(kind, path);
            EXPECT_FALSE(ok) << kindName(kind) << " " << path;
            EXPECT_FALSE(isScheduled(sprite)) << kindName(kind) << " " << path;
            sprite->release();
        }
    }
    EXPECT_EQ(InstantGifData::create((dir_ + "/missing.gif").c_str()), nullptr);
    EXPECT_EQ(InstantGifData::create(nullptr), nullptr);
}

TEST_F(GifSprite, DestroyingOneCacheSpriteKeepsFramesTheOtherHolds) {
    engine::SpriteFrameCache* frameCache = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* store = engine::TextureCache::getInstance();
    const auto cachedCount = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += frameCache->hasSpriteFrame(three_ + "_" + std::to_string(i));
        return n;
    };
    for (bool sameFrame : {true, false}) {
        auto* first = new CacheGif;
        ASSERT_TRUE(first->init(three_.c_str()));
        auto* second = new CacheGifData;
        ASSERT_TRUE(second->init(three_.c_str()));
        // The second found every frame in the caches.
        EXPECT_EQ(second->getKeptFrame(1)->getSpriteFrame(), first->getKeptFrame(1)->getSpriteFrame());
        if (!sameFrame) frames(1);  // the frames' pending autorelease is gone: counts are holds only
        first->release();
        EXPECT_EQ(cachedCount(), 3);
        EXPECT_NE(store->getTextureForKey(three_ + "_2"), nullptr);
        second->release();
        EXPECT_EQ(cachedCount(), 0);
        EXPECT_EQ(store->getTextureForKey(three_ + "_2"), nullptr);
    }

    // A frame the cache lost is made again by the next sprite, under the same name.
    auto* sprite = new CacheGif;
    ASSERT_TRUE(sprite->init(three_.c_str()));
    frameCache->removeSpriteFrameByName(three_ + "_0");
    auto* again = new CacheGif;
    ASSERT_TRUE(again->init(three_.c_str()));
    EXPECT_TRUE(frameCache->hasSpriteFrame(three_ + "_0"));
    EXPECT_NE(again->getKeptFrame(0)->getSpriteFrame(), sprite->getKeptFrame(0)->getSpriteFrame());
    again->release();
    sprite->release();
    EXPECT_EQ(cachedCount(), 0);
}
