// The edit box: focus by a tap inside and lost by a touch elsewhere, typed text through
// the director's queue to the focused box only, the limit counted in characters, what
// input it keeps, Backspace deleting while focused and being the back key otherwise, the
// placeholder, and the delegate's callbacks.
#include <gtest/gtest.h>

#include "engine/event/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Writes the callbacks as strings into one list, so a test can compare both their order and the
// text they carried.
struct Recorder : EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
};

// Input goes through the director's queues, and type and key run a frame to deliver it. The box of
// addBox covers x 140 to 340 and y 350 to 450, so a tap at (240, 400) focuses it and one at (240,
// 700) misses it.
class EditBoxTest : public UiTest {
protected:
    // A 200 x 100 box centred at (240, 400).
    EditBox* addBox(Recorder* delegate = nullptr) {
        EditBox* box = EditBox::create(Size(200, 100), "");
        box->setPosition(240, 400);
        box->setPlaceHolder("type here");
        box->setDelegate(delegate);
        scene->addChild(box);
        return box;
    }
    void type(const std::string& text) {
        Director::getInstance()->queueText(text);
        frames(1);
    }
    void key(KeyCode code) {
        Director::getInstance()->queueKey(code, true);
        // The release belongs to the stroke: the back key is listened for with onKeyReleased.
        Director::getInstance()->queueKey(code, false);
        frames(1);
    }
};

}  // namespace

TEST_F(EditBoxTest, ATapInsideTakesTheKeyboardAndATouchElsewhereEndsTheEditing) {
    Recorder delegate;
    EditBox* box = addBox(&delegate);
    type("lost");  // no box has the keyboard: dropped
    EXPECT_EQ(box->getText(), "");

    tap(240, 400);
    EXPECT_TRUE(box->hasFocus());
    type("hi");
    EXPECT_EQ(box->getText(), "hi");
    tap(240, 700);  // outside: the ground below hears the touch too
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(groundHeard, (std::vector<std::string>{"began", "ended"}));
    type("!");
    EXPECT_EQ(box->getText(), "hi");
    // Losing the focus reports the return; the dropped texts leave no changed entry.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "changed hi", "return"}));
}

TEST_F(EditBoxTest, TextGoesOnlyToTheBoxThatHasTheKeyboard) {
    EditBox* first = addBox();
    EditBox* second = EditBox::create(Size(200, 100), "");
    // Covers y 100 to 200, clear of the first box, so a tap can only mean one of them.
    second->setPosition(240, 150);
    scene->addChild(second);
    tap(240, 150);
    type("b");
    tap(240, 400);
    type("a");
    EXPECT_EQ(first->getText(), "a");
    EXPECT_EQ(second->getText(), "b");
}

TEST_F(EditBoxTest, KeepsAtMostItsLimitInCharactersAndOnlyWhatItCanShow) {
    const std::string ni = "\xE4\xBD\xA0";  // one character, three bytes
    struct Case {
        const char* name;
        EditBox::InputMode mode;
        int limit;
        std::vector<std::string> typed;
        std::string expected;
    };
    // In the first case two strings of two characters meet a limit of 3: one character of the
    // second string is kept, nine bytes in all, and none is cut in the middle. In the last, 0xFF
    // cannot occur in UTF-8 and becomes U+FFFD, the bytes EF BF BD.
    const Case cases[] = {
        {"counted in characters", EditBox::InputMode::ANY, 3, {ni + ni, ni + ni}, ni + ni + ni},
        {"a full box refuses more", EditBox::InputMode::ANY, 2, {"ab", "c"}, "ab"},
        {"line breaks kept", EditBox::InputMode::ANY, 10, {"a\nb\r\n"}, "a\nb\n"},
        {"single line drops them", EditBox::InputMode::SINGLE_LINE, 10, {"a\nb"}, "ab"},
        {"control characters dropped", EditBox::InputMode::ANY, 10, {"a\tb\x01\x7f"}, "ab"},
        {"malformed UTF-8 replaced", EditBox::InputMode::ANY, 10, {"a\xff"}, "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox* box = addBox();
        box->setInputMode(c.mode);
        box->setMaxLength(c.limit);
        tap(240, 400);
        for (const std::string& t : c.typed) type(t);
        EXPECT_EQ(box->getText(), c.expected);
        // The next case puts its box in the same place, so this one has to go first.
        box->removeFromParent();
    }
}

TEST_F(EditBoxTest, TheFiveHundredAndFirstCharacterIsRefused) {
    EditBox* box = addBox();
    EXPECT_EQ(box->getMaxLength(), 500);
    tap(240, 400);
    type(std::string(499, 'x'));
    type("\xC3\xA9\xC3\xA9");  // two characters, one fits
    // 499 + 1 characters, though the text is 501 bytes long, as the accented letter takes two.
    EXPECT_EQ(box->getLength(), 500u);
    EXPECT_EQ(box->getText(), std::string(499, 'x') + "\xC3\xA9");
}

TEST_F(EditBoxTest, BackspaceDeletesACharacterWhileFocusedAndIsTheBackKeyOtherwise) {
    int backs = 0;
    auto* keys = EventListenerKeyboard::create();
    // Adds 1 only for KEY_BACK, while the test sends KEY_BACKSPACE, so a count shows that the key
    // was translated on its way.
    keys->onKeyReleased = [&](KeyCode code, Event*) { backs += code == KeyCode::KEY_BACK; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, ground);
    Recorder delegate;
    EditBox* box = addBox(&delegate);
    tap(240, 400);
    type("a\xE4\xBD\xA0");
    // Removes all three bytes of the last character, and the listener on ground hears no back key
    // because the box has the keyboard.
    key(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(box->getText(), "a");
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(delegate.calls.back(), "changed a");

    tap(240, 700);
    key(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(box->getText(), "a");
    EXPECT_EQ(backs, 1);
}

TEST_F(EditBoxTest, ThePlaceholderShowsOnlyWhileTheBoxIsEmpty) {
    EditBox* box = addBox();
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    tap(240, 400);
    type("x");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    EXPECT_TRUE(box->getTextLabel()->isVisible());
    key(KeyCode::KEY_BACKSPACE);
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
}

TEST_F(EditBoxTest, ADisabledBoxLosesTheKeyboardAndTakesNoTapNorText) {
    Recorder delegate;
    EditBox* box = addBox(&delegate);
    tap(240, 400);
    // Disabling ends the editing, so the delegate hears a return without any touch elsewhere.
    box->setEnabled(false);
    EXPECT_FALSE(box->hasFocus());
    tap(240, 400);
    type("x");
    EXPECT_EQ(box->getText(), "");
    // A second began would mean that the tap on the disabled box had taken the keyboard.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "return"}));
}

TEST_F(EditBoxTest, ABoxRemovedWithTheKeyboardLeavesNothingBehind) {
    EditBox* box = addBox();
    tap(240, 400);
    box->removeFromParent();
    frames(1);  // destroyed
    type("x");  // reaches nobody
    key(KeyCode::KEY_BACKSPACE);
    // The box is gone by now, so the dispatcher must have dropped its pointer to it; box itself
    // may not be used after the frame above.
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getTextFocus(), nullptr);
}
