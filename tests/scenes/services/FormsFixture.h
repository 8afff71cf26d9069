#pragma once
// What the form tests share: the game booted to the menu with the feedback server set to a
// loopback server of the test's own (or to none), a writable directory that outlives a
// restart, the menu's two entries, and readers for the form's widgets and the outbox file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DeploymentSettings.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "scenes/services/ServiceFormLayer.h"
#include "scenes/services/ServiceOutbox.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

class FormsTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.shutdown();
        DeploymentSettings::reset();
    }

    // Boots to the menu posting to `server` ("" = no server configured).
    void start(const std::string& server, bool waitForHttp = true) {
        DeploymentSettings::reset();
        DeploymentSettings::setOverride(DeploymentSettings::kFeedbackServer, server);
        host::HostOptions options;
        options.dataDir = data.path();
        options.waitForHttp = waitForHttp;
        game.bootToMenu(options);
    }
    // A new process on the same writable directory.
    void restart(const std::string& server) {
        game.shutdown();
        start(server);
    }

    void openFeedback() {
        game.tap(91, 52);
        ASSERT_TRUE(game.runUntilScene("CommentSence"));
    }
    void openAccountDeletion() {
        game.tap(91, 46);
        ASSERT_TRUE(game.runUntilScene("DelAccountSence"));
    }
    // Back in the menu once the fade is over.
    bool inMenu() { return game.runUntilScene("MenuSence", 3); }

    void type(const std::string& text) {
        game.host().typeText(text);
        game.frames(1);
    }
    void backspace() {
        engine::Director::getInstance()->queueKey(engine::KeyCode::KEY_BACKSPACE, true);
        engine::Director::getInstance()->queueKey(engine::KeyCode::KEY_BACKSPACE, false);
        game.frames(1);
    }

    ServiceFormLayer* form() const { return dynamic_cast<ServiceFormLayer*>(game.layer()); }
    template <typename T>
    T* child(int tag = -1) const {
        if (!game.layer()) return nullptr;
        for (engine::Node* n : game.layer()->getChildren())
            if (auto* t = dynamic_cast<T*>(n))
                if (tag < 0 || n->getTag() == tag) return t;
        return nullptr;
    }
    engine::EditBox* editBox() const { return child<engine::EditBox>(); }
    engine::Button* sendButton() const { return child<engine::Button>(ServiceFormLayer::kSendTag); }
    bool dialogShown() const { return form() && form()->isDialogShown(); }

    // The requests kept in the outbox file on disk, as a new process would read them.
    engine::ValueVector outboxFile() const {
        const engine::ValueMap file =
            engine::FileUtils::getInstance()->getValueMapFromFile(data.dir() + ServiceOutbox::kFileName);
        auto it = file.find("requests");
        return it == file.end() ? engine::ValueVector() : it->second.asValueVector();
    }

    // A port nothing listens on: the server is down.
    static std::string downServer() {
        test::LoopbackServer gone;
        const std::string url = gone.url();
        gone.stop();
        return url;
    }

    TempDir data;
    test::TestGame game;
};
