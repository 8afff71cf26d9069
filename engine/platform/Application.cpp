#include "engine/platform/Application.h"

#include "engine/director/Director.h"

namespace engine {

namespace {
Application* gApplication = nullptr;
std::function<bool(const std::string&)> gOpenURL;
int gLiveCount = 0;
}  // namespace

Application::Application() {
    gApplication = this;
    ++gLiveCount;
}

Application::~Application() {
    --gLiveCount;
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() { return gApplication; }

int Application::getLiveCount() { return gLiveCount; }

bool Application::run() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::setAnimationInterval(float seconds) { Director::getInstance()->setAnimationInterval(seconds); }

bool Application::openURL(const std::string& url) { return gOpenURL ? gOpenURL(url) : false; }

void Application::setOpenURLHandler(std::function<bool(const std::string&)> handler) { gOpenURL = std::move(handler); }

}  // namespace engine
