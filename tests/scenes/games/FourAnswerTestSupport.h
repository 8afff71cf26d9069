#pragma once
// Helpers for the tests of the four-answer quiz scenes: open a level straight from the
// menu, change a text-table entry before the scene reads it, count the stars on screen,
// and look for a line in the audio log.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/platform/Configuration.h"
#include "tests/support/TestGame.h"

namespace test {

// Boots to the menu with `keys` stored, applies `texts` to the text table, then opens
// `open(level)` and returns its layer as T (null when it is not one).
template <typename T>
T* openQuiz(TestGame& game, engine::Scene* (*open)(int), int level,
            std::vector<std::pair<std::string, int>> keys = {},
            std::vector<std::pair<std::string, engine::Value>> texts = {}, host::HostOptions options = {}) {
    options.presetKeys = std::move(keys);
    game.bootToMenu(options);
    for (auto& t : texts) engine::Configuration::getInstance()->setValue(t.first, std::move(t.second));
    engine::Director::getInstance()->replaceScene(open(level));
    game.frames(1);
    game.audio();  // the log from here on
    return dynamic_cast<T*>(game.layer());
}

inline bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
    return size_t(std::count(lines.begin(), lines.end(), line));
}

}  // namespace test
