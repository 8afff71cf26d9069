#pragma once
// TextBoxes: where the quiz screens write the pack's per-level texts, and whether a text
// fits there. One table row per place a text is shown: the text-table key it comes from,
// the picture it is written on (its size is read from the pack, so the rule follows the
// pictures a pack really has) with the scale the screen shows it at, the label's font
// size and scale, and the label's horizontal anchor. The quiz scenes lay their labels out
// with these same numbers.
//
// A text fits when its label, measured with the real font metrics (FontLibrary), lies
// inside the picture's text area: the picture less the parts kept clear on the left and
// right (the rounded ends, the letter disc of an answer button), and no taller than it.
// All sizes are on the 480 x 800 design canvas; both the label and the picture scale with
// the window alike, so the rule holds at every window size.
// Any thread (FontLibrary takes its own lock).
#include <string>
#include <vector>

namespace host {

struct TextBox {
    const char* keyPrefix;  // the key is this prefix and a level number
    const char* picture;    // the picture under the text; nullptr: a fixed box (below)
    float pictureScaleX, pictureScaleY;
    float fontSize;         // the label's font size ("Arial")
    float labelScale;       // the label's scale factor
    float anchorX;          // the label's horizontal anchor, placed at the picture's centre
    float clearLeft, clearRight;  // kept clear of text, in multiples of the picture's height
    float fixedWidth;       // for a label with its own dimensions: their width, label units
};

// Every place a per-level text of the pack is shown.
const std::vector<TextBox>& textBoxes();

// The rows whose key prefix the key starts with, followed by a level number only.
std::vector<const TextBox*> textBoxesForKey(const std::string& key);

// The room a box gives, in design units, and how much of it a text takes.
struct BoxRoom {
    float left = 0, right = 0;  // from the anchor point to the text area's edges
    float height = 0;
};
// The room of `box`, with its picture `width` x `height` pixels (0 x 0 for a fixed box).
BoxRoom roomOf(const TextBox& box, int pictureWidth, int pictureHeight);

// True when `text` fits `room` at the box's font size and scale.
bool textFits(const TextBox& box, const BoxRoom& room, const std::string& text);

// The text as the box can show it: the text itself when it fits, else its longest
// beginning that fits with an ellipsis ("…") after it, cut at a word where one is near
// enough. Every box in `boxes` (each with its room) must take the result.
std::string shortenToFit(const std::string& text, const std::vector<std::pair<const TextBox*, BoxRoom>>& boxes);

// Width and height of a PNG file from its header; false when it is not a PNG.
bool pngSize(const std::string& path, int* width, int* height);

}  // namespace host
