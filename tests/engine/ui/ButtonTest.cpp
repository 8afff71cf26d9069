// Buttons and layouts: clicks, the touch phases their callback hears, the disabled look,
// and touch order shared with the scenes' own listeners.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/RenderQueue.h"
#include "engine/texture/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/support/TempDir.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Adds to the scene and ground listener of UiTest a button whose two listeners write to phases and
// clicks. Phases are kept as numbers; the tests read 0 as began, 1 as moved, 2 as ended and 3 as
// cancelled.
class ButtonTest : public UiTest {
protected:
    // A 100 x 50 button centred at (200, 300), recording its callbacks.
    Button* addButton(const std::string& picture = "") {
        Button* button = Button::create(picture);
        if (picture.empty()) button->setContentSize(Size(100, 50));
        button->setPosition(200, 300);
        button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) { phases.push_back(int(type)); });
        button->addClickEventListener([this](Ref*) { ++clicks; });
        scene->addChild(button);
        return button;
    }
    std::vector<int> phases;
    int clicks = 0;
};

}  // namespace

TEST_F(ButtonTest, ATouchEndedOnTheButtonClicksAndGoesNoFurther) {
    addButton();
    // The button covers x 150 to 250 and y 275 to 325, so this point is off centre but inside.
    tap(220, 310);
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(groundHeard.empty());
    tap(20, 20);  // beside the button: the node below hears it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(groundHeard, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ButtonTest, ATouchThatLeavesTheButtonIsCancelled) {
    Button* button = addButton();
    touchBegin(200, 300);
    EXPECT_TRUE(button->isHighlighted());
    // x 400 is past the right edge at 250. The button still hears the move, loses its highlight,
    // and the end then counts as cancelled, not as a click.
    touchMove(400, 300);
    EXPECT_FALSE(button->isHighlighted());
    touchEnd(400, 300);
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ADisabledButtonTakesNoTouchesAndShowsItsPictureGreyed) {
    TempDir dir;
    Image red;
    std::vector<uint8_t> pixels(4 * 4 * 4);
    // Only red and alpha are written; the vector starts zeroed, so each pixel is (200, 0, 0, 255).
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 200;
        pixels[i + 3] = 255;
    }
    ASSERT_TRUE(red.initWithRawData(pixels.data(), pixels.size(), 4, 4));
    ASSERT_TRUE(red.saveToFile(dir.path() + "/red.png"));
    FileUtils::getInstance()->setSearchPaths({dir.path()});

    Button* button = addButton("red.png");
    button->setScale(25);  // 100 x 100 on screen
    ASSERT_NE(button->getNormalTexture(), nullptr);
    button->setEnabled(false);
    tap(200, 300);
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(groundHeard, (std::vector<std::string>{"began", "ended"}));

    // Builds the frame's draw commands and copies the first RGBA pixel of the first one that has a
    // texture, which shows the picture as drawn. The result is empty if nothing textured is drawn,
    // hence the size check before indexing.
    auto firstPixel = [&] {
        RenderQueue queue;
        Director::getInstance()->buildRenderQueue(queue);
        for (const DrawCommand& c : queue.commands())
            if (c.texture) return std::vector<uint8_t>(c.texture->getPixels().begin(), c.texture->getPixels().begin() + 4);
        return std::vector<uint8_t>();
    };
    const std::vector<uint8_t> grey = firstPixel();
    ASSERT_EQ(grey.size(), 4u);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    EXPECT_EQ(grey[3], 255);
    button->setEnabled(true);
    // Enabling again must bring back the untouched colours, so greying may not overwrite the only
    // copy of the pixels.
    EXPECT_EQ(firstPixel(), (std::vector<uint8_t>{200, 0, 0, 255}));
    tap(200, 300);
    EXPECT_EQ(clicks, 1);
    // FileUtils is shared, and the directory goes away with dir at the end of the test.
    FileUtils::getInstance()->setSearchPaths({});
}

TEST_F(ButtonTest, WidgetsAndSceneListenersShareTheSceneGraphOrder) {
    Button* button = addButton();
    // A plain node drawn above the button, with a listener that claims and swallows.
    Node* cover = Node::create();
    scene->addChild(cover, 5);
    std::vector<std::string> coverHeard;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    // Claims a touch without checking its position, so the cover needs no size.
    l->onTouchBegan = [&](Touch*, Event*) {
        coverHeard.push_back("began");
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, cover);
    tap(200, 300);
    EXPECT_EQ(coverHeard.size(), 1u);
    EXPECT_TRUE(phases.empty());
    // Drawn above the cover, the button hears first.
    button->setLocalZOrder(6);
    tap(200, 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coverHeard.size(), 1u);
}

TEST_F(ButtonTest, ALayoutIsAPlainContainerThatTakesNoTouches) {
    Layout* layout = Layout::create();
    EXPECT_EQ(layout->getAnchorPoint(), Vec2(0, 0));
    layout->setContentSize(Size(200, 200));
    layout->setPosition(100, 100);
    scene->addChild(layout);
    // The layout's anchor is its bottom-left corner, so it covers 100 to 300 on both axes and this
    // tap is inside it.
    tap(150, 150);
    EXPECT_EQ(groundHeard, (std::vector<std::string>{"began", "ended"}));
    // Its children take theirs.
    Button* button = Button::create("");
    button->setContentSize(Size(50, 50));
    button->setPosition(100, 100);
    int clicked = 0;
    button->addClickEventListener([&](Ref*) { ++clicked; });
    layout->addChild(button);
    // The button sits at (100, 100) within a layout at (100, 100), which puts its centre at (200,
    // 200) in the scene.
    tap(200, 200);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(groundHeard.size(), 2u);
}
