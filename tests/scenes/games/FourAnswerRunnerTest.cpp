// A whole level of games 665 and 666 played through the headless runner, as a script
// author would: from the menu to the level, listening, then `nodes` to find the right
// answer's button, a tap at its centre, the result panel and the way back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "host/HeadlessRunner.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace {

std::string runScript(const std::string& script, int savedItemNo) {
    TempDir dir;
    const fs::path file = fs::path(dir.path()) / "script.txt";
    std::ofstream(file) << script;
    host::RunnerOptions options;
    options.host.assetsDir = test::assetsDir();
    options.host.presetKeys = {{"savedItemNo", savedItemNo}};
    options.scriptFile = file.string();
    options.shotsDir = (fs::path(dir.path()) / "shots").string();
    std::ostringstream out, err;
    EXPECT_EQ(host::runHeadless(options, out, err), 0) << err.str();
    return out.str();
}

struct NodeLine {
    std::string kind, content;
    int tag = 0;
    float x = 0, y = 0;
};

// The `nodes` lines of a run, in order.
std::vector<NodeLine> nodeLines(const std::string& out) {
    std::vector<NodeLine> nodes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("node ", 0) != 0) continue;
        NodeLine n;
        std::istringstream words(line.substr(5));
        words >> n.kind;
        if (n.kind == "label") {
            words >> std::ws;
            std::getline(words, n.content, '"');  // the opening quote
            std::getline(words, n.content, '"');
        } else {
            words >> n.content;
        }
        std::string word;
        words >> word >> n.tag >> word >> n.x >> n.y;
        nodes.push_back(n);
    }
    return nodes;
}

const NodeLine* find(const std::vector<NodeLine>& nodes, const std::string& kind, const std::string& content) {
    for (const NodeLine& n : nodes)
        if (n.kind == kind && n.content == content) return &n;
    return nullptr;
}

// From the menu to level 1 of the game in the middle of the game selection.
constexpr const char* kToLevelOne = "wait 3\ntap 50 15\nwait 2\ntap 50 55\nwait 2\ntap 10 80\nwait 1.5\n";

}  // namespace

TEST(FourAnswerRunner, Game665LevelOnePlayedByItsAnswersText) {
    // The right answer's text, from the pack's text table.
    const engine::ValueMap table =
        engine::FileUtils::getInstance()->getValueMapFromFile(test::assetsDir() + "/strings.plist");
    const engine::ValueMap& data = table.at("data").asValueMap();
    const int right = data.at("game665_right_1").asInt();
    ASSERT_GE(right, 1);
    ASSERT_LE(right, 4);
    const std::string answer = data.at(std::string("game665_answer") + char('a' + right - 1) + "_1").asString();

    const std::string listening = std::string(kToLevelOne) + "scene\ntap 50 5\nframes 2\nnodes\n";
    const auto answering = nodeLines(runScript(listening, 2));
    ASSERT_NE(find(answering, "sprite", "game665_answer_d.png"), nullptr);
    const NodeLine* text = find(answering, "label", answer);
    ASSERT_NE(text, nullptr) << answer;

    std::ostringstream play;
    play << listening << "tap " << text->x << ' ' << text->y << "\nframes 2\nkv finishGateId_game665\nnodes\n"
         << "tap 25 13\nwait 1.5\nscene\n";
    const std::string out = runScript(play.str(), 2);
    EXPECT_NE(out.find("scene Game665GameSence\n"), std::string::npos);
    EXPECT_NE(out.find("kv finishGateId_game665 1\n"), std::string::npos);
    const auto result = nodeLines(out.substr(out.find("kv finishGateId")));
    EXPECT_NE(find(result, "sprite", "game665_result_success.png"), nullptr);
    EXPECT_NE(find(result, "sprite", "game665_btn_start.png"), nullptr);
    EXPECT_NE(out.find("scene Game665GateSence\n"), std::string::npos) << "main leads back";
}

TEST(FourAnswerRunner, Game666LevelOnePlayedByTheButtonTaggedWithTheLevel) {
    const std::string listening = std::string(kToLevelOne) + "scene\ntap 50 20\nwait 1\ntap 50 20\nframes 2\nnodes\n";
    const auto answering = nodeLines(runScript(listening, 3));
    const NodeLine* right = nullptr;
    for (const NodeLine& n : answering)
        if (n.kind == "sprite" && n.content.rfind("game666_answer_", 0) == 0 && n.tag == 1) right = &n;
    ASSERT_NE(right, nullptr);

    std::ostringstream play;
    play << listening << "tap " << right->x << ' ' << right->y << "\nframes 2\nkv finishGateId_game666\nnodes\n"
         << "back\nwait 1.5\nscene\n";
    const std::string out = runScript(play.str(), 3);
    EXPECT_NE(out.find("scene Game666GameSence\n"), std::string::npos);
    EXPECT_NE(out.find("kv finishGateId_game666 1\n"), std::string::npos);
    const auto result = nodeLines(out.substr(out.find("kv finishGateId")));
    EXPECT_NE(find(result, "sprite", "game666_result_success.png"), nullptr);
    EXPECT_NE(out.find("scene Game666GateSence\n"), std::string::npos);
}
