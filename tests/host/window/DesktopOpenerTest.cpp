// The window host's way of opening a web page: the opener program gets the URL as its one
// argument, with no shell in between, and the caller does not wait for it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/Log.h"
#include "host/window/DesktopOpener.h"
#include "tests/support/TempDir.h"

namespace {
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool waitForFile(const std::string& path) {
    for (int i = 0; i < 1000; ++i) {  // up to 10 s on a loaded machine
        if (::access(path.c_str(), F_OK) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
}  // namespace

TEST(DesktopOpener, TheUrlIsTheOpenersOneArgumentAndTheCallerDoesNotWait) {
    TempDir dir;
    // The opener writes its arguments, one a line, once the test lets it go; it gives up
    // (and says so) after 10 s, which is what a caller that waited for it would see.
    const std::string opener = dir.file("opener");
    dir.write("opener",
              "#!/bin/sh\n"
              "n=0\n"
              "while [ ! -e '" + dir.file("go") + "' ] && [ $n -lt 1000 ]; do sleep 0.01; n=$((n+1)); done\n"
              "[ -e '" + dir.file("go") + "' ] || echo waited > '" + dir.file("args.tmp") + "'\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + dir.file("args.tmp") + "'; done\n"
              "mv '" + dir.file("args.tmp") + "' '" + dir.file("args") + "'\n");
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);

    // Characters a shell would act on stay part of the one argument.
    const std::string url = "https://policy.example.org/p.html?a=1;touch${IFS}" + dir.file("pwned") + "&b=$(id)`id`";
    ASSERT_TRUE(host::openWithDesktopOpener(url, opener));
    dir.write("go", "");
    ASSERT_TRUE(waitForFile(dir.file("args")));
    EXPECT_EQ(readAll(dir.file("args")), url + "\n");
    EXPECT_NE(::access(dir.file("pwned").c_str(), F_OK), 0);
}

TEST(DesktopOpener, AMissingOpenerIsAFailureNotACrash) {
    engine::setLogEnabled(false);
    EXPECT_FALSE(host::openWithDesktopOpener("https://policy.example.org/", "/nonexistent/xdg-open"));
    engine::setLogEnabled(true);
}
