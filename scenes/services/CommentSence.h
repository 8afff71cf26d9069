#pragma once
// CommentSence: the feedback form. A title, a multi-line edit box with a placeholder, a
// send button enabled only while the box holds text, a cancel button and a back picture.
// Sending posts the text to the feedback server, disables the send button and the box, and
// shows the confirmation dialog at once, whatever becomes of the request; the dialog's
// back button and the back key return to the menu.
#include <string>

#include "engine/ui/EditBox.h"
#include "scenes/services/ServiceFormLayer.h"

namespace engine {
class Sprite;
}

class CommentSence : public ServiceFormLayer, public engine::EditBoxDelegate {
public:
    static constexpr const char* kPath = "/app/addComment.php";
    static constexpr const char* kBodyPrefix = "packge=com.varo.tunelore&comment=";

    static engine::Scene* createScene();
    static CommentSence* create();
    ~CommentSence() override;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void initDialog();
    void commitRequest() override;
    // The body for a text: the prefix and the text form-encoded.
    static std::string requestBody(const std::string& text);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    std::string getClassName() const override { return "CommentSence"; }

protected:
    void didSend(engine::Button* sender) override;

private:
    engine::Sprite* backButton = nullptr;
    engine::EditBox* commentEditBox = nullptr;
    engine::Button* commitButton = nullptr;
};
