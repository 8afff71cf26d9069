/*
 * Preloads the game's pictures behind a percentage display and then moves on to the menu. init
 * builds the labels, asks the texture cache for each name in pictureList and returns without
 * waiting. Each completion enters loadingCallBack, which counts it, rewrites the percentage and,
 * on the last one, replaces the scene. That callback touches the label and the director without a
 * lock, so completions must arrive on the main thread. The two file helpers at the end stand apart
 * from this flow.
 */
#include "scenes/front/LoadingSence.h"

#include <thread>
#include <vector>

#include "core/TextTable.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "scenes/front/MenuSence.h"

using namespace engine;

// Number of games with a "gatebg_" picture. The game selection builds this many list items too, so
// each number from 1 up to it needs a picture file.
int LoadingSence::objNum = 4;

namespace {

// Elements in creation order: picture or text (a text-table key for the loading text),
// position (% of the window), scale factor, z-order.
const Element kBackground{"menubg.png", 50, 50, 1, -1};
// This row and the next are not passed to addElement: the first field holds a text key here and
// the literal starting text below, and init makes labels from them.
const Element kLoadingText{"loading", 50, 55, 1, 0};
const Element kPercentText{"0%", 50, 48, 1, 0};
constexpr const char* kFont = "Arial";
constexpr float kFontSize = 30;

// The 37 single pictures, in load order.
const char* const kSinglePictures[] = {
    "btn_exit.png",         "btn_fallback.png",     "btn_main.png",          "btn_next.png",
    "btn_prev.png",         "btn_retry.png",        "btn_sound_close.png",   "btn_sound_open.png",
    "btn_start.png",        "btn_start1.png",       "ball.png",              "ball_selected.png",
    "game_bushu.png",       "game_gate.png",        "game_jilu.png",         "game_time.png",
    "game_star.png",        "game_top.png",         "game_top_small.png",    "gatebg.png",
    "menubg.png",           "progess.png",          "progessbg.png",         "resultbg.png",
    "resultbg_fail.png",    "resultbg_finish.png",  "resultbg_success.png",  "sunshine.png",
    "yszc_bg.png",          "yszc_btn_cancel.png",  "yszc_btn_ok.png",       "yszc_showbtn1.png",
    "yszc_showbtn2.png",    "yszc_blackbg.png",     "yszc_btn_back.png",     "yszc_btn_second_exit.png",
    "yszc_btn_second_ok.png",
};

// Numbered series: prefix, count (numbered from 1).
struct Series {
    const char* prefix;
    int count;
};
// The prefix carries its own separator: "bigboom_" gives "bigboom_1.png" to "bigboom_3.png", while
// "firework" gives "firework1.png" to "firework6.png".
const Series kSeries[] = {{"bigboom_", 3}, {"fog_", 4}, {"firework", 6}, {"title_", 3}};
constexpr const char* kGamePicturePrefix = "gatebg_";

}  // namespace

// With objNum at 4 the list has 37 + (3 + 4 + 6 + 3) + 4 = 57 names. Its length becomes the total
// that progress is measured against, so a name added to a table is counted without further change.
std::vector<std::string> LoadingSence::pictureList() {
    std::vector<std::string> list(std::begin(kSinglePictures), std::end(kSinglePictures));
    for (const Series& s : kSeries)
        for (int i = 1; i <= s.count; ++i) list.push_back(numberedName(s.prefix, i));
    for (int i = 1; i <= objNum; ++i) list.push_back(numberedName(kGamePicturePrefix, i));
    return list;
}

Scene* LoadingSence::createScene() { return createSceneWith<LoadingSence>(); }

LoadingSence* LoadingSence::create() { return createLayer<LoadingSence>(); }

LoadingSence::~LoadingSence() = default;

bool LoadingSence::init() {
    if (!Layer::init()) return false;
    readWindowSize();

    addElement(kBackground);

    loadingLabel = Label::createWithSystemFont(TextTable::text(kLoadingText.picture), kFont, kFontSize);
    placeNode(loadingLabel, kLoadingText.x, kLoadingText.y, kLoadingText.scale);
    addChild(loadingLabel, kLoadingText.z);

    percentLabel = Label::createWithSystemFont(kPercentText.picture, kFont, kFontSize);
    placeNode(percentLabel, kPercentText.x, kPercentText.y, kPercentText.scale);
    addChild(percentLabel, kPercentText.z);

    loadedCount = 0;
    const std::vector<std::string> pictures = pictureList();
    // Set before the first request, as are the zero count and the percent label, because a
    // completion divides by the total and writes to the label.
    totalCount = int(pictures.size());
    for (const std::string& picture : pictures) {
        // The layer stays alive until its last completion, whatever happens meanwhile.
        RefPtr<LoadingSence> self(this);
        TextureCache::getInstance()->addImageAsync(picture, [self](Texture2D* t) { self->loadingCallBack(t); });
    }
    // Not part of the count: the percentage covers pictures only, and the change to the menu does
    // not wait for this sound.
    AudioEngine::getInstance()->preloadEffect("ef_btn.mp3");
    return true;
}

// The texture is not looked at, so a completion that brings no picture counts like the others. The
// percentage is cut, not rounded: 28 of 57 is 49.1 and shows 49%, and 56 of 57 shows 98%, so 100%
// appears only with the last.
void LoadingSence::loadingCallBack(Texture2D*) {
    ++loadedCount;
    const int percent = int(float(loadedCount) / float(totalCount) * 100.0f);
    percentLabel->setString(std::to_string(percent) + "%");
    if (loadedCount == totalCount) {
        Director::getInstance()->replaceScene(MenuSence::createScene());
        // The thread runs a static function with no arguments, so it holds nothing of this layer,
        // which the scene change above may release. Work added to preDBThread must keep to that.
        std::thread(&LoadingSence::preDBThread).detach();
    }
}

void LoadingSence::preDBThread() {
    // Nothing to prepare in the background in this game.
}

// Folder and name are joined as they are, so the writable path has to end in a separator.
bool LoadingSence::isFileExistInWritablePath(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(files->getWritablePath() + fileName);
}

// Reads the whole source into memory and writes it under the same name. A name that cannot be
// resolved returns false before anything is written; otherwise the result is that of the write. An
// existing copy is not tested for, so a caller that wants to keep one asks
// isFileExistInWritablePath first.
bool LoadingSence::copyFileToWritablePath(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    const std::string source = files->fullPathForFilename(fileName);
    if (source.empty()) return false;
    const std::vector<uint8_t> data = files->getDataFromFile(source);
    return files->writeDataToFile(data, files->getWritablePath() + fileName);
}
