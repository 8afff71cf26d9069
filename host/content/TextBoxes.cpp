#include "host/content/TextBoxes.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/text/FontLibrary.h"

namespace host {
namespace {

const char* const kLabelFont = "Arial";

// Game 602 and 667 tiles are rounded plates (corner radius 0.3 of their height); the
// result panels keep a narrow margin; the answer buttons of games 665 and 666 carry a
// letter disc on their left (to 0.84 of their height) and round ends of 0.4.
const float kTileEnds = 0.3f;
const float kPanelMargin = 0.06f;
const float kButtonDisc = 0.95f, kButtonEnd = 0.45f;
const float kQuestionBoxEnds = 0.1f;

// The quiz screens' text labels, game by game, in the order each screen builds them:
// key prefix, picture, its scale x and y, font size, label scale, anchor x, clear left
// and right, fixed width.
const std::vector<TextBox> kBoxes = {
    // Game 602: the ten tiles, then the success panel's author and answer lines and the
    // failure panel's larger answer line.
    {"game602_answer_", "game602_answerbg.png", 0.6f, 0.6f, 40, 0.5f, 0.5f, kTileEnds, kTileEnds, 0},
    {"game602_author_", "game602_result_success.png", 0.8f, 0.8f, 60, 0.5f, 0.5f, kPanelMargin, kPanelMargin, 0},
    {"game602_answer_", "game602_result_success.png", 0.8f, 0.8f, 60, 0.5f, 0.5f, kPanelMargin, kPanelMargin, 0},
    {"game602_answer_", "game602_result_fail.png", 0.8f, 0.8f, 70, 0.5f, 0.5f, kPanelMargin, kPanelMargin, 0},
    // Game 667: the tiles and the one line of its result panel.
    {"game667_music_", "game667_answerbg.png", 0.6f, 0.6f, 40, 0.5f, 0.5f, kTileEnds, kTileEnds, 0},
    {"game667_music_", "game667_result_success.png", 0.8f, 0.8f, 60, 0.5f, 0.5f, kPanelMargin, kPanelMargin, 0},
    // Game 665: the title and the question on the question box (the question label has
    // dimensions of 800 x 720 label units and is left-aligned), the four answers.
    {"game665_title_", "game665_ask_textbg.png", 0.79f, 0.6f, 60, 0.5f, 0.5f, kQuestionBoxEnds, kQuestionBoxEnds, 0},
    {"game665_question_", nullptr, 0, 0, 40, 0.5f, 0.0f, 0, 0, 800},
    {"game665_answera_", "game665_answer_a.png", 1, 1, 44, 0.5f, 0.35f, kButtonDisc, kButtonEnd, 0},
    {"game665_answerb_", "game665_answer_b.png", 1, 1, 44, 0.5f, 0.35f, kButtonDisc, kButtonEnd, 0},
    {"game665_answerc_", "game665_answer_c.png", 1, 1, 44, 0.5f, 0.35f, kButtonDisc, kButtonEnd, 0},
    {"game665_answerd_", "game665_answer_d.png", 1, 1, 44, 0.5f, 0.35f, kButtonDisc, kButtonEnd, 0},
    // Game 666: the names on the four answer buttons.
    {"game666_name_", "game666_answer_a.png", 1, 1, 50, 0.5f, 0.35f, kButtonDisc, kButtonEnd, 0},
};

const float kQuestionBoxHeight = 720;  // label units

bool levelSuffix(const std::string& key, size_t from) {
    if (from >= key.size() || key.size() - from > 4 || key[from] == '0') return false;
    for (size_t i = from; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

// The byte offsets where a code point starts, and the end.
std::vector<size_t> codePointStarts(const std::string& s) {
    std::vector<size_t> at;
    for (size_t i = 0; i < s.size(); ++i)
        if ((uint8_t(s[i]) & 0xC0) != 0x80) at.push_back(i);
    at.push_back(s.size());
    return at;
}

bool fitsAll(const std::vector<std::pair<const TextBox*, BoxRoom>>& boxes, const std::string& text) {
    for (const auto& [box, room] : boxes)
        if (!textFits(*box, room, text)) return false;
    return true;
}

std::string trimEnd(std::string s) {
    while (!s.empty() && std::strchr(" \t,;:-", s.back())) s.pop_back();
    return s;
}

}  // namespace

const std::vector<TextBox>& textBoxes() { return kBoxes; }

std::vector<const TextBox*> textBoxesForKey(const std::string& key) {
    std::vector<const TextBox*> out;
    for (const TextBox& box : kBoxes) {
        const size_t n = std::strlen(box.keyPrefix);
        if (key.compare(0, n, box.keyPrefix) == 0 && levelSuffix(key, n)) out.push_back(&box);
    }
    return out;
}

BoxRoom roomOf(const TextBox& box, int pictureWidth, int pictureHeight) {
    BoxRoom room;
    if (!box.picture) {
        room.left = 0;
        room.right = box.fixedWidth * box.labelScale;
        room.height = kQuestionBoxHeight * box.labelScale;
        return room;
    }
    const float w = float(pictureWidth) * box.pictureScaleX;
    const float h = float(pictureHeight) * box.pictureScaleY;
    const float unitX = box.pictureScaleX * float(pictureHeight);  // one picture height, across
    room.left = w / 2 - box.clearLeft * unitX;
    room.right = w / 2 - box.clearRight * unitX;
    room.height = h;
    return room;
}

bool textFits(const TextBox& box, const BoxRoom& room, const std::string& text) {
    if (text.empty()) return true;
    const engine::Size size = engine::FontLibrary::shared().measure(kLabelFont, box.fontSize, text);
    const float w = size.width * box.labelScale, h = size.height * box.labelScale;
    return box.anchorX * w <= room.left + 0.01f && (1 - box.anchorX) * w <= room.right + 0.01f &&
           h <= room.height + 0.01f;
}

std::string shortenToFit(const std::string& text, const std::vector<std::pair<const TextBox*, BoxRoom>>& boxes) {
    if (fitsAll(boxes, text)) return text;
    static const std::string kEllipsis = "\xE2\x80\xA6";
    const std::vector<size_t> starts = codePointStarts(text);
    // The longest beginning (in code points) that fits with the ellipsis: the measure
    // grows with the length, so a binary search finds it.
    size_t lo = 0, hi = starts.size() - 1;  // fits with lo code points; not with hi
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (fitsAll(boxes, trimEnd(text.substr(0, starts[mid])) + kEllipsis)) lo = mid;
        else hi = mid;
    }
    std::string head = text.substr(0, starts[lo]);
    // End at a word when that keeps at least two thirds of what fits.
    const size_t space = head.find_last_of(' ');
    if (space != std::string::npos && space * 3 >= head.size() * 2) head = head.substr(0, space);
    head = trimEnd(head);
    if (head.empty() || !fitsAll(boxes, head + kEllipsis)) return fitsAll(boxes, kEllipsis) ? kEllipsis : "";
    return head + kEllipsis;
}

bool pngSize(const std::string& path, int* width, int* height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) { return int((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3]); };
    *width = be(16);
    *height = be(20);
    return *width > 0 && *height > 0;
}

}  // namespace host
