#pragma once
// Label: a line (or lines) of text in a system font, measured with the font's real glyph
// metrics, so that its content size is the text box a player sees. With fixed dimensions
// the box is those dimensions, the text is wrapped to the box's width (FontLibrary::wrap)
// and aligned inside it, each line by the horizontal alignment. The text is rasterized
// when drawn, at the size it appears on screen.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The text as drawn: wrapped to the dimensions' width, if any.
    const std::string& getShownString() const { return shown_; }
    // Size of the drawn text itself (at most the box's width when wrapped).
    const Size& getTextSize() const { return textSize_; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return font_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);

    void draw(RenderQueue& queue, const AffineTransform& transform, float opacity) override;
    std::string getClassName() const override { return "Label"; }

private:
    Label();
    void relayout();

    std::string text_, font_, shown_;
    float fontSize_ = 12;
    Size dimensions_;
    Size textSize_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};
    Texture2D* cached_ = nullptr;
    float cachedScale_ = 0;
};

}  // namespace engine
