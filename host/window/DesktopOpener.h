#pragma once
// The desktop's way of opening a web page for the window host: the opener program
// (xdg-open) started directly, without a shell, with the URL as its only argument. A
// background thread reaps it, so the caller (the frame thread) never waits for it.
#include <string>

namespace host {

// False when the opener could not be started (not installed): said once on the log.
// The URL is expected to have passed engine::Application::isOpenableURL.
bool openWithDesktopOpener(const std::string& url, const std::string& opener = "xdg-open");

}  // namespace host
