// The real program, headless, sending feedback to a server of the test's own: the feedback
// server given with --setting, the menu entry tapped, text typed with `type`, sent, and the
// dialog reached.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

TEST(FormsRunner, AScriptTypesAFeedbackTextAndSendsItToTheConfiguredServer) {
    test::LoopbackServer server;
    TempDir dir;
    const std::string script = dir.dir() + "send.txt";
    std::ofstream(script) << "wait 2\n"
                             "tap 91 52\n"
                             "wait 1.5\n"
                             "scene\n"
                             "tap 50 55\n"
                             "type Great game & more\\nThanks\n"
                             "labels\n"
                             "tap 30 37\n"
                             "sprites\n";
    // --kv: a returning player, so no consent dialog holds the menu's entries.
    const std::string command = std::string(TUNELORE_BIN) + " --headless --kv appUseTime_new=1 --assets '" + test::assetsDir() +
                                "' --data '" + dir.dir() + "data' --shots '" + dir.dir() +
                                "shots' --setting feedbackServer=" + server.url() + " --script '" + script +
                                "' 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        EXPECT_EQ(pclose(p), 0);
    }
    EXPECT_NE(out.find("scene CommentSence\n"), std::string::npos) << out;
    EXPECT_NE(out.find("label \"Great game & more\\nThanks\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("sprite comment_dialog_bg.png 1\n"), std::string::npos) << out;
    ASSERT_EQ(server.received().size(), 1u);
    std::string comment;
    EXPECT_TRUE(test::formValue(server.received()[0].body, "comment", comment));
    EXPECT_EQ(comment, "Great game & more\nThanks");
}
