#pragma once
// Button: a widget that shows one picture (its normal state) and reports a click when a
// touch that began on it ends on it. Its content size is the picture's size unless set.
// With nine-slice scaling on, a content size other than the picture's stretches the
// middle of the picture and keeps the corners (cap insets: a third of each side unless
// set); with it off, the whole picture is stretched to the content size.
// A disabled button takes no touches and shows its picture greyed (luminance only).
// The touch callback hears BEGAN 0, MOVED 1, ENDED 2 (the click) and CANCELED 3.
// A missing picture gives an empty button of size 0 that still exists. Main thread only;
// the button retains its picture.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

class Texture2D;

class Button : public Widget {
public:
    using ClickCallback = std::function<void(Ref* sender)>;

    // The picture through the texture cache (loaded now if it is not there yet).
    static Button* create(const std::string& normalPicture);
    ~Button() override;

    void loadTextureNormal(const std::string& picture);
    Texture2D* getNormalTexture() const { return normal_.get(); }
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    // Cap insets in picture pixels (left, top from the picture's top-left corner; width and
    // height of the middle part). An empty rectangle means a third of each side.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void setEnabled(bool enabled) override;
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    void draw(RenderQueue& queue, const AffineTransform& transform, float opacity) override;
    std::string getClassName() const override { return "Button"; }

protected:
    Button();
    void releaseUpEvent() override;

private:
    Texture2D* shownTexture();

    RefPtr<Texture2D> normal_;
    RefPtr<Texture2D> greyed_;  // made from normal_ on first need
    bool scale9_ = false;
    Rect capInsets_;
    ClickCallback clickCallback_;
};

}  // namespace engine
