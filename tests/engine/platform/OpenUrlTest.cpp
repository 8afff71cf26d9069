// Application::openURL hands only http and https addresses to the host's browser, and
// says once that it refused one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace {
// The smallest concrete Application, there only because openURL() is called on an instance.
class NullApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

TEST(OpenUrl, OnlyHttpAndHttpsAddressesWithAHostAreOpenable) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://policy.example.org/html/a.html", true},
        {"http://policy.example.org", true},
        {"HTTPS://Policy.Example.org/x?y=1#z", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/", false},
        {"httpx://example.org", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"//example.org/a", false},
        {"https://example.org/a b", false},
        {"https://example.org/a\nb", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Application::isOpenableURL(c.url), c.openable) << c.url;
}

TEST(OpenUrl, RefusedAddressesNeverReachTheBrowserAndAreLoggedOnce) {
    NullApp app;
    std::vector<std::string> opened;
    // The handler is shared by all Application objects and captures a local vector, so it has to
    // be removed before this test returns.
    engine::Application::setOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Only the two refusals fall inside the capture, so the log examined below is theirs alone.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.openURL("javascript:alert(1)"));
    EXPECT_FALSE(app.openURL("file:///etc/passwd"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(app.openURL("https://policy.example.org/p.html"));
    engine::Application::setOpenURLHandler(nullptr);
    // The same address was accepted a moment ago, so this refusal comes from the missing handler.
    EXPECT_FALSE(app.openURL("https://policy.example.org/p.html")) << "no browser on this host";

    EXPECT_EQ(opened, std::vector<std::string>{"https://policy.example.org/p.html"});
    // At most one line a run (an earlier test of this process may have said it already).
    EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 1);
    // The second refusal must leave no trace, since the first has already used up the single
    // message.
    EXPECT_EQ(log.find("file:"), std::string::npos);
}
