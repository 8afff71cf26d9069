#include "app/AppDelegate.h"

#include "core/TextTable.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "scenes/front/LoadingSence.h"
#include "scenes/services/ServiceOutbox.h"

using namespace engine;

namespace {
constexpr const char* kTextTableFile = "strings.plist";
constexpr const char* kViewName = "Tunelore";
constexpr float kFrameInterval = 0.025f;  // 40 frames a second
}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() { ServiceOutbox::destroyInstance(); }

void AppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // A missing or malformed table leaves every text empty; the scenes still build.
    (void)TextTable::load(kTextTableFile);
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create(kViewName));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    director->runWithScene(LoadingSence::createScene());
    // Requests the player was told were sent, and that the server has not taken yet.
    ServiceOutbox::instance()->resend(true);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
