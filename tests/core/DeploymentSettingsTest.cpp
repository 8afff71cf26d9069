// Deployment settings: read from the pack's settings file once, overridden from the
// command line, empty when not configured.
#include "core/DeploymentSettings.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace {

// Points the file search at a temporary directory so that the settings file found is the one a
// test writes. The settings are kept for the whole process, hence the reset on both sides of each
// test.
class DeploymentSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir_.path()});
        // Drops what an earlier test may have read, so the first get() looks in the new directory.
        DeploymentSettings::reset();
    }
    void TearDown() override {
        DeploymentSettings::reset();
        engine::FileUtils::getInstance()->setSearchPaths(saved_);
    }
    // Writes a complete file each time. The "nested" entry is a dictionary, there to show that
    // such a value reads as empty. The strings go in unescaped, so they must not contain XML
    // markup characters.
    void writeSettings(const std::string& server, const std::string& host) {
        dir_.write("settings.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>feedbackServer</key><string>" + server + "</string>"
                   "<key>policyHost</key><string>" + host + "</string>"
                   "<key>nested</key><dict><key>a</key><string>b</string></dict>"
                   "</dict></plist>\n");
    }

    TempDir dir_;
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(DeploymentSettingsTest, ReadsTheFileOnceAndOverridesWin) {
    writeSettings("http://127.0.0.1:8080", "");
    EXPECT_EQ(DeploymentSettings::get(DeploymentSettings::kFeedbackServer), "http://127.0.0.1:8080");
    EXPECT_EQ(DeploymentSettings::get(DeploymentSettings::kPolicyHost), "");  // not configured
    EXPECT_EQ(DeploymentSettings::get("nested"), "");                         // not a plain value
    EXPECT_EQ(DeploymentSettings::get("unknown"), "");

    // Read once: a later change of the file is not seen until reset.
    writeSettings("http://changed.invalid", "");
    EXPECT_EQ(DeploymentSettings::get(DeploymentSettings::kFeedbackServer), "http://127.0.0.1:8080");

    // These overrides come after the file has been read, so they must win over values already
    // held.
    DeploymentSettings::setOverride(DeploymentSettings::kPolicyHost, "https://policies.example");
    DeploymentSettings::setOverride(DeploymentSettings::kFeedbackServer, "");  // an override may clear it
    EXPECT_EQ(DeploymentSettings::get(DeploymentSettings::kPolicyHost), "https://policies.example");
    // An empty override counts as a value: it hides the address from the file instead of falling
    // back to it.
    EXPECT_EQ(DeploymentSettings::get(DeploymentSettings::kFeedbackServer), "");

    // Reset drops both the overrides and the values read, so the next get() finds the changed
    // file.
    DeploymentSettings::reset();
    EXPECT_EQ(DeploymentSettings::get(DeploymentSettings::kFeedbackServer), "http://changed.invalid");
}

TEST_F(DeploymentSettingsTest, MissingOrBrokenFileReadsEmpty) {
    // No file has been written yet in this test.
    EXPECT_EQ(DeploymentSettings::get(DeploymentSettings::kFeedbackServer), "");
    // Without this reset the result of the missing file could still be held, and the broken file
    // would never be read.
    DeploymentSettings::reset();
    dir_.write("settings.plist", "not a property list");
    EXPECT_EQ(DeploymentSettings::get(DeploymentSettings::kFeedbackServer), "");
    // An override needs no readable file behind it.
    DeploymentSettings::setOverride(DeploymentSettings::kFeedbackServer, "http://127.0.0.1:9");
    EXPECT_EQ(DeploymentSettings::get(DeploymentSettings::kFeedbackServer), "http://127.0.0.1:9");
}
