// The headless runner on a fresh installation: the consent dialog shows, the answer handed
// to the Java side prints as a "java" line, and "urls" prints the pages opened since the
// last "urls".
#include <gtest/gtest.h>

#include <sstream>

#include "core/DeploymentSettings.h"
#include "host/HeadlessRunner.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

TEST(HeadlessRunner, FreshInstallShowsTheConsentAndPrintsAnswersAndOpenedPages) {
    TempDir dir;
    dir.write("script.txt",
              "wait 2.5\n"
              "kv appUseTime_new\n"
              "labels\n"
              "urls\n"
              "tap 44 31\n"
              "tap 68 31\n"
              "urls\n"
              "urls\n"
              "tap 68 22\n"
              "kv appUseTime_new\n");
    host::RunnerOptions options;
    options.host.assetsDir = test::assetsDir();
    options.scriptFile = dir.file("script.txt");
    options.shotsDir = dir.file("shots");
    DeploymentSettings::setOverride(DeploymentSettings::kPolicyHost, "https://policy.example.org");
    std::ostringstream out, err;
    const int code = host::runHeadless(options, out, err);
    DeploymentSettings::reset();
    ASSERT_EQ(code, 0) << err.str();
    const std::string o = out.str();
    EXPECT_NE(o.find("kv appUseTime_new 1\nlabel \"Privacy and Terms\"\n"), std::string::npos) << o;
    // Both links, once each, and nothing from the empty second "urls"; the answer after the tap.
    EXPECT_NE(o.find("label \"Terms\"\n"
                     "url https://policy.example.org/html/yszc/yszc_pimoquarel.html\n"
                     "url https://policy.example.org/html/yhxy/yhxy_pimoquastel.html\n"
                     "java isUserAgreeYszc true\n"
                     "kv appUseTime_new 1\n"),
              std::string::npos)
        << o;
}
