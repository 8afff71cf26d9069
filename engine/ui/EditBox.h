#pragma once
// EditBox: a box the player types text into. It draws a background picture stretched to
// its size by nine-slice scaling, the text in a font and size of its own, and a grey
// placeholder while the text is empty. A tap on the box gives it the keyboard (text
// focus); a touch that begins anywhere else, disabling the box, or another box taking the
// keyboard ends the editing. While it has focus, text typed on the keyboard (through the
// director's input queue) is added at the end and the delete key removes the last
// character; a caret blinks after the text.
//
// The text is held as UTF-8 and measured in characters (code points): at most
// getMaxLength() of them, a longer input keeps only what fits. Malformed UTF-8 becomes
// U+FFFD; control characters are dropped, and so is a line break unless the input mode
// allows several lines. Text longer than the box wraps at its width; when it is taller
// than the box, the last lines show.
//
// The delegate (not owned; it must outlive the box or be cleared) hears editing began
// (the box got the keyboard), text changed (every change, typed or deleted, with the new
// text) and return (editing ended: the box lost the keyboard). setText() does not tell it.
// Main thread only; the scene graph owns the box as any node.
#include <string>

#include "engine/base/Ref.h"
#include "engine/event/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine {

class EditBox;
class Label;
class Texture2D;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Widget, public TextInputTarget {
public:
    enum class InputMode { ANY, SINGLE_LINE };

    static constexpr int kDefaultMaxLength = 500;

    // A box of `size` (its content size) over the picture `backgroundFile`, loaded through
    // the texture cache; a missing picture draws no background.
    static EditBox* create(const Size& size, const std::string& backgroundFile);
    ~EditBox() override;

    void setText(const std::string& utf8);
    const std::string& getText() const { return text_; }
    size_t getLength() const { return length_; }
    void setFont(const std::string& family, float size);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color);
    void setPlaceHolder(const std::string& utf8);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& family, float size);
    void setPlaceholderFontColor(const Color3B& color);
    // At most this many characters (> 0); a longer text is cut to it.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Takes / gives up the keyboard (a disabled box takes nothing).
    void attachWithIME();
    void detachWithIME();
    bool hasFocus() const;

    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;

    // TextInputTarget
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    bool containsTouchPoint(const Vec2& scenePoint) const override;
    void didLoseTextFocus() override;
    const Node* textInputNode() const override { return this; }

    void visit(RenderQueue& queue, const AffineTransform& parentTransform, float parentOpacity) override;
    void draw(RenderQueue& queue, const AffineTransform& transform, float opacity) override;
    void cleanup() override;
    std::string getClassName() const override { return "EditBox"; }

    // The labels it draws with (tests and tools).
    const Label* getTextLabel() const { return textLabel_; }
    const Label* getPlaceholderLabel() const { return placeholderLabel_; }

protected:
    EditBox();
    void releaseUpEvent() override;

private:
    // Replaces the text with `codePoints` cut to the limit; true when it changed.
    bool assign(std::u32string codePoints);
    void relayout();
    void blinkCaret(float dt);

    std::string text_;
    size_t length_ = 0;
    std::string placeholder_;
    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    int maxLength_ = kDefaultMaxLength;
    InputMode inputMode_ = InputMode::ANY;
    EditBoxDelegate* delegate_ = nullptr;
    RefPtr<Texture2D> background_;
    Label* textLabel_ = nullptr;         // child
    Label* placeholderLabel_ = nullptr;  // child
    bool caretShown_ = false;
};

}  // namespace engine
