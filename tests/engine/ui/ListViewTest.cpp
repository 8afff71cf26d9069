// The list view: item layout, jumping to an item, selection by tap, scrolling that selects
// nothing, bounce, and clipping of touches to its box.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A 300 x 200 horizontal list with its bottom-left corner at (90, 300) and four items of
// 100 x 100, 20 apart, each a layout holding a button of its size.
class ListViewTest : public UiTest {
protected:
    ListView* makeList(ListView::Direction direction = ListView::Direction::HORIZONTAL, bool bounce = true) {
        ListView* list = ListView::create();
        list->setDirection(direction);
        list->setBounceEnabled(bounce);
        list->setContentSize(Size(300, 200));
        list->setItemsMargin(20);
        list->setPosition(90, 300);
        list->addEventListener([this](Ref*, ListView::EventType type) { selections.push_back(int(type)); });
        for (int i = 0; i < 4; ++i) {
            Layout* item = Layout::create();
            item->setContentSize(Size(100, 100));
            Button* button = Button::create("");
            button->setContentSize(Size(100, 100));
            button->setPosition(50, 50);
            button->addClickEventListener([this](Ref*) { ++clicks; });
            item->addChild(button);
            list->pushBackCustomItem(item);
        }
        scene->addChild(list);
        return list;
    }
    // The item's centre in scene coordinates.
    static Vec2 centreOf(const Widget* item) {
        const Size& s = item->getContentSize();
        return item->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    std::vector<int> selections;
    int clicks = 0;
};

}  // namespace

TEST_F(ListViewTest, ItemsStandAlongTheAxisWithTheMarginCentredAcrossIt) {
    ListView* list = makeList();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(list->getItem(i)->getPositionX(), 120.0f * float(i)) << i;
        EXPECT_FLOAT_EQ(list->getItem(i)->getPositionY(), 50.0f) << i;
    }
    // A vertical list shows its first item at the top.
    ListView* column = makeList(ListView::Direction::VERTICAL);
    const Vec2 first = centreOf(column->getItem(0));
    EXPECT_FLOAT_EQ(first.y, 300 + 200 - 50);
    EXPECT_FLOAT_EQ(first.x, 90 + 150);
}

TEST_F(ListViewTest, JumpToItemCentresItAtOnceEvenBeyondAnEnd) {
    ListView* list = makeList();
    for (int index : {0, 1, 2, 3}) {
        list->jumpToItem(index, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
        frames(20);
        const Vec2 c = centreOf(list->getItem(index));
        EXPECT_FLOAT_EQ(c.x, 90 + 150) << index;
        EXPECT_FLOAT_EQ(c.y, 300 + 100) << index;
    }
    // Without bounce the list stops at its ends.
    ListView* stiff = makeList(ListView::Direction::HORIZONTAL, false);
    stiff->jumpToItem(0, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(stiff->getInnerContainerPosition().x, 0);
}

TEST_F(ListViewTest, ATapSelectsTheItemItBeganAndEndedOn) {
    ListView* list = makeList();
    tap(90 + 120 + 50, 350);  // item 1
    EXPECT_EQ(selections, (std::vector<int>{0, 1}));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(groundHeard.empty());
}

TEST_F(ListViewTest, ATouchThatScrollsSelectsNothingAndClicksNothing) {
    ListView* list = makeList();
    drag(250, 350, 130, 350, 6);
    EXPECT_EQ(selections, (std::vector<int>{0}));  // the start only
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(list->getInnerContainerPosition().x, -100);
    // A move within the scroll start distance is still a tap.
    selections.clear();
    list->jumpToItem(1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    drag(240, 350, 240 - ListView::kScrollStartDistance, 350, 2);
    EXPECT_EQ(selections, (std::vector<int>{0, 1}));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
}

TEST_F(ListViewTest, APullBeyondTheStartSpringsBackWithBounceAndIsStoppedWithout) {
    ListView* list = makeList();
    touchBegin(150, 350);
    for (int x = 170; x <= 250; x += 20) touchMove(float(x), 350);
    EXPECT_GT(list->getInnerContainerPosition().x, 0);
    EXPECT_LT(list->getInnerContainerPosition().x, 100);  // the pull meets resistance
    touchEnd(250, 350);
    EXPECT_TRUE(list->isScrolling());
    frames(80);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);
    EXPECT_FALSE(list->isScrolling());

    list->removeFromParent();
    ListView* stiff = makeList(ListView::Direction::HORIZONTAL, false);
    drag(150, 350, 250, 350, 5);
    EXPECT_FLOAT_EQ(stiff->getInnerContainerPosition().x, 0);
    // A fling glides on and stops at the far end.
    drag(350, 350, 110, 350, 3);
    frames(120);
    EXPECT_FLOAT_EQ(stiff->getInnerContainerPosition().x, 300 - 460);
}

TEST_F(ListViewTest, ItemsOutsideTheBoxTakeNoTouches) {
    ListView* list = makeList();
    // Item 3 stands at x 450..550 of the scene, beyond the list's right edge at 390.
    ASSERT_GT(centreOf(list->getItem(3)).x, 390);
    tap(420, 350);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(groundHeard, (std::vector<std::string>{"began", "ended"}));
}
