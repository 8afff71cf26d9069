/*
 * Keeps track of the current application object, starts it, and filters the addresses it may open.
 * The constructor and destructor maintain a file-level pointer and live count, which the static
 * getters read. openURL passes each address through isOpenableURL before it reaches the handler
 * held in gOpenURL, so the handler must be set before addresses can be opened.
 */
#include "engine/platform/Application.h"

#include <cctype>

#include "engine/director/Director.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
Application* gApplication = nullptr;
std::function<bool(const std::string&)> gOpenURL;
int gLiveCount = 0;
bool gRefusalLogged = false;

// The prefix must be given in lower case, since only the characters of s are lowered.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

Application::Application() {
    gApplication = this;
    ++gLiveCount;
}

Application::~Application() {
    --gLiveCount;
    // Destroying an older object leaves a newer one registered. Destroying the newest leaves null,
    // even if an older one is still alive.
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() { return gApplication; }

int Application::getLiveCount() { return gLiveCount; }

bool Application::run() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::setAnimationInterval(float seconds) { Director::getInstance()->setAnimationInterval(seconds); }

bool Application::isOpenableURL(const std::string& url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;  // no host
    for (char ch : url) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass, so UTF-8 text in an address is accepted.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool Application::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        if (!gRefusalLogged) {
            gRefusalLogged = true;
            std::string shown = url.substr(0, 200);  // printable, so the log line stays one line
            for (char& ch : shown)
                if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
            logError("engine", "openURL: refused '%s': only http and https addresses are opened", shown.c_str());
        }
        return false;
    }
    return gOpenURL ? gOpenURL(url) : false;
}

void Application::setOpenURLHandler(std::function<bool(const std::string&)> handler) { gOpenURL = std::move(handler); }

}  // namespace engine
