// One frame of the busiest quiz states, measured two ways against the 25 ms a frame has
// at 40 frames a second:
// - update: what the frame loop does besides drawing (touch dispatch, audio, actions,
//   the scheduler with the scene's update), in microseconds a frame;
// - drawing: building the frame's draw queue and the software renderer turning it into
//   pixels, at 480 x 800 and at 720 x 1280, in milliseconds a frame.
// The state: game 602's result panel after a first right answer, the answer clip playing
// with its stars (about five on screen), the panel's mark blinking, the pointing hand
// looping and point pictures in flight (two started again every 40 frames), and a touch
// on an empty spot every other frame. Then the four-answer quizzes: game 665's result
// panel after a right answer, the resumed clip playing under its stars (one every 0.3 s);
// game 666 listening (the girl's eight frames, the bar, the countdown) and its result
// panel under the success music's stars (one a second). Their clips are played again
// whenever they end, so the state lasts the whole run. Prints the mean and the 99th
// percentile of each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/platform/Configuration.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/GameHost.h"
#include "scenes/games/Game602GameSence.h"
#include "scenes/games/Game665GameSence.h"
#include "scenes/games/Game666GameSence.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 2000;
constexpr int kLevel = 12;
constexpr double kFrameBudgetMs = 25.0;

struct Figures {
    double mean, p99;
};

Figures figures(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    return {mean, v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))]};
}

// Boots at the size, plays level kLevel of game 602 to its result panel and makes it busy.
TileQuizLayer* busyResultPanel(host::GameHost& game, const std::string& assets, int width, int height) {
    host::HostOptions options;
    options.assetsDir = assets;
    options.width = width;
    options.height = height;
    options.presetKeys = {{"finishGateId_game602", kLevel - 1}, {"point_game602", 5000}};
    if (!game.boot(options)) return nullptr;
    while (game.runningSceneName() != "MenuSence") game.stepFrame();
    engine::Director::getInstance()->replaceScene(Game602GameSence::createScene(kLevel));
    game.stepFrames(2);
    auto* quiz = dynamic_cast<TileQuizLayer*>(game.runningScene()->getChildren().front());
    if (!quiz) return nullptr;
    quiz->pushStopButtonOrTimeUp();
    for (engine::Sprite* tile : quiz->answerSprites)
        if (tile->getTag() == kLevel) {
            const std::pair<float, float> at{tile->getPositionX() / float(width) * 100,
                                             tile->getPositionY() / float(height) * 100};
            game.tap(at.first, at.second);
        }
    game.wait(3.0f);  // the mark ends, the panel shows, the stars come
    quiz->runAnimRepeatForever("game602_handanim_", 2, float(width) * 0.6f, float(height) * 0.5f, 0.5f, 0.3f);
    return quiz->mainButton ? quiz : nullptr;
}

void launchFlyers(TileQuizLayer* quiz) {
    const float x = quiz->pointLabel->getPositionX(), y = quiz->pointLabel->getPositionY();
    quiz->playPointAnimam(x * 0.5f, y * 0.3f, x, y, true, 0);
    quiz->playPointAnimam(x * 0.8f, y * 0.4f, x, y, false, 5);
}

// Frame times, all of them and apart those in which a point picture landed (a landing
// stores the coins, and the key-value store writes and syncs its file at once).
struct UpdateTimes {
    std::vector<double> all, landing, other;
};

// `keepBusy` runs before each frame (untimed); `pending` counts what may land in a frame.
using KeepBusy = std::function<void(int frame)>;

UpdateTimes updateMicroseconds(host::GameHost& game, const KeepBusy& keepBusy,
                               const std::function<size_t()>& pending = [] { return size_t(0); }) {
    UpdateTimes us;
    for (int frame = 0; frame < kFrames; ++frame) {
        keepBusy(frame);
        if (frame % 2 == 0)
            game.touchBegin(50, 95);  // nothing there: every hit test runs and misses
        else
            game.touchEnd(50, 95);
        const size_t flying = pending();
        const auto start = Clock::now();
        game.stepFrame();
        const double t = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        us.all.push_back(t);
        (pending() < flying ? us.landing : us.other).push_back(t);
    }
    return us;
}

std::vector<double> drawMilliseconds(host::GameHost& game, const KeepBusy& keepBusy, int width, int height,
                                     int frames) {
    std::vector<double> ms;
    // One renderer and one queue for the whole run, as the headless host keeps them: the
    // figure is the steady state of drawing a frame, not of allocating a new one.
    engine::SoftwareRenderer renderer;
    engine::RenderQueue queue;
    for (int frame = 0; frame < frames; ++frame) {
        keepBusy(frame);
        game.stepFrame();
        const auto start = Clock::now();
        queue.clear();
        engine::Director::getInstance()->buildRenderQueue(queue);
        const engine::Image& image = renderer.draw(queue, width, height);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (image.getWidth() != width) std::fprintf(stderr, "unexpected frame size\n");
    }
    return ms;
}


// ---- the four-answer quizzes ----

// Boots at the size and opens `open(level)` with `texts` put in the text table first.
SceneLayer* openQuiz(host::GameHost& game, const std::string& assets, int width, int height,
                     engine::Scene* (*open)(int), int level,
                     std::vector<std::pair<std::string, engine::Value>> texts = {}) {
    host::HostOptions options;
    options.assetsDir = assets;
    options.width = width;
    options.height = height;
    if (!game.boot(options)) return nullptr;
    while (game.runningSceneName() != "MenuSence") game.stepFrame();
    for (auto& t : texts) engine::Configuration::getInstance()->setValue(t.first, std::move(t.second));
    engine::Director::getInstance()->replaceScene(open(level));
    game.stepFrames(2);
    return dynamic_cast<SceneLayer*>(game.runningScene()->getChildren().front());
}

void tapNode(host::GameHost& game, const engine::Node* node, int width, int height) {
    game.tap(node->getPositionX() / float(width) * 100, node->getPositionY() / float(height) * 100);
}

// Plays `clip` again whenever the music channel falls silent.
KeepBusy replaying(std::string clip) {
    return [clip](int) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        if (!audio->isBackgroundMusicPlaying()) audio->playBackgroundMusic(clip.c_str(), false);
    };
}

struct FourAnswerState {
    const char* name;
    // Reaches the state; the clip that keeps it going, or "" when it needs none.
    SceneLayer* (*reach)(host::GameHost&, const std::string& assets, int width, int height, std::string& clip);
};

constexpr int kFourAnswerLevel = 1;

SceneLayer* reach665Result(host::GameHost& game, const std::string& assets, int width, int height,
                           std::string& clip) {
    auto* quiz = dynamic_cast<Game665GameSence*>(
        openQuiz(game, assets, width, height, Game665GameSence::createScene, kFourAnswerLevel));
    if (!quiz) return nullptr;
    quiz->pushStopButtonOrTimeUp();
    const int right = quiz->getJsonModel()->right;
    if (right < 1 || right > 4) return nullptr;
    tapNode(game, quiz->getAnswerSprites()[size_t(right - 1)], width, height);
    game.wait(2.0f);  // the stars come
    clip = "game665_music" + std::to_string(kFourAnswerLevel) + ".mp3";
    return quiz->isAnswerRight ? quiz : nullptr;
}

SceneLayer* reach666Listening(host::GameHost& game, const std::string& assets, int width, int height,
                              std::string& clip) {
    // A listening time longer than the run keeps the bar and the countdown going.
    const std::string seconds = "game666_second_" + std::to_string(kFourAnswerLevel);
    auto* quiz = dynamic_cast<Game666GameSence*>(openQuiz(game, assets, width, height, Game666GameSence::createScene,
                                                          kFourAnswerLevel, {{seconds, engine::Value(3600)}}));
    if (!quiz) return nullptr;
    tapNode(game, quiz->getMusicButton(), width, height);
    game.wait(1.0f);
    clip = "game666_ask_" + std::to_string(kFourAnswerLevel) + ".mp3";
    return quiz->getAnswerSprites().empty() ? quiz : nullptr;
}

SceneLayer* reach666Result(host::GameHost& game, const std::string& assets, int width, int height,
                           std::string& clip) {
    auto* quiz = dynamic_cast<Game666GameSence*>(
        openQuiz(game, assets, width, height, Game666GameSence::createScene, kFourAnswerLevel));
    if (!quiz) return nullptr;
    tapNode(game, quiz->getMusicButton(), width, height);
    game.stepFrames(2);
    quiz->pushStopButtonOrTimeUp();
    for (engine::Sprite* button : quiz->getAnswerSprites())
        if (button->getTag() == kFourAnswerLevel) tapNode(game, button, width, height);
    game.wait(2.0f);
    clip = "game666_game_success.mp3";
    return quiz->isAnswerRight ? quiz : nullptr;
}

const FourAnswerState kFourAnswerStates[] = {
    {"game 665 result panel, clip and stars", reach665Result},
    {"game 666 listening: girl, bar, countdown", reach666Listening},
    {"game 666 result panel, success music and stars", reach666Result},
};

}  // namespace

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : TUNELORE_TEST_ASSETS;
    engine::setLogEnabled(false);
    std::printf("busiest tile-quiz state (result panel, stars, blinking mark, hand, flying points)\n");
    std::printf("frame at 40 fps                 %.1f ms\n", kFrameBudgetMs);
    struct Size {
        int width, height;
    };
    for (const Size s : {Size{480, 800}, Size{720, 1280}}) {
        host::GameHost game;
        TileQuizLayer* quiz = busyResultPanel(game, assets, s.width, s.height);
        if (!quiz) {
            std::fprintf(stderr, "could not reach the result panel with the pack at %s\n", assets.c_str());
            return 1;
        }
        const KeepBusy flyers = [quiz](int frame) {
            if (frame % 40 == 0) launchFlyers(quiz);
        };
        const UpdateTimes times = updateMicroseconds(game, flyers, [quiz] { return quiz->pendingPointCount(); });
        const Figures update = figures(times.all), landing = figures(times.landing), other = figures(times.other);
        const Figures draw = figures(drawMilliseconds(game, flyers, s.width, s.height, 200));
        std::printf("%d x %d: nodes %zu\n", s.width, s.height, quiz->getChildrenCount());
        std::printf("  update a frame    mean %7.1f us   p99 %7.1f us   (%.2f%% of the frame)\n", update.mean,
                    update.p99, update.mean / 10.0 / kFrameBudgetMs);
        std::printf("    %4zu with a landing  mean %7.1f us   p99 %7.1f us   (the coins stored: a file written and synced)\n",
                    times.landing.size(), landing.mean, landing.p99);
        std::printf("    %4zu without         mean %7.1f us   p99 %7.1f us\n", times.other.size(), other.mean, other.p99);
        std::printf("  drawing a frame   mean %7.2f ms   p99 %7.2f ms   (%.0f%% of the frame)\n", draw.mean, draw.p99,
                    draw.mean / kFrameBudgetMs * 100.0);
        game.shutdown();
    }

    for (const FourAnswerState& state : kFourAnswerStates) {
        std::printf("%s\n", state.name);
        for (const Size s : {Size{480, 800}, Size{720, 1280}}) {
            host::GameHost game;
            std::string clip;
            SceneLayer* quiz = state.reach(game, assets, s.width, s.height, clip);
            if (!quiz) {
                std::fprintf(stderr, "could not reach '%s' with the pack at %s\n", state.name, assets.c_str());
                return 1;
            }
            const KeepBusy keepBusy = replaying(clip);
            const Figures update = figures(updateMicroseconds(game, keepBusy).all);
            const Figures draw = figures(drawMilliseconds(game, keepBusy, s.width, s.height, 200));
            std::printf("%d x %d: nodes %zu\n", s.width, s.height, quiz->getChildrenCount());
            std::printf("  update a frame    mean %7.1f us   p99 %7.1f us   (%.2f%% of the frame)\n", update.mean,
                        update.p99, update.mean / 10.0 / kFrameBudgetMs);
            std::printf("  drawing a frame   mean %7.2f ms   p99 %7.2f ms   (%.0f%% of the frame)\n", draw.mean,
                        draw.p99, draw.mean / kFrameBudgetMs * 100.0);
            game.shutdown();
        }
    }
    return 0;
}
