#pragma once
// ServiceFormLayer: what the feedback form and the account-deletion request share, written
// once. Both are silent screens with tagged buttons (1 send, 2 leave, 3 the dialog's back),
// a confirmation dialog in its own 480 x 800 units shown at once after sending, and a back
// key that fades to the menu from every state. Sending hands the request to the outbox
// (ServiceOutbox), which keeps it until the server has taken it; opening a form resends
// what still waits. Each form keeps its own layout table and request.
// Main thread only.
#include "core/SceneLayer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class HttpClient;
class HttpResponse;
class Layout;
}  // namespace engine

// A button of a form: its tag, picture (loaded on first use), place (% of the window) and
// scale factor.
struct FormButton {
    int tag;
    const char* picture;
    float x, y, scale;
};

class ServiceFormLayer : public SceneLayer {
public:
    enum Tag { kSendTag = 1, kLeaveTag = 2, kDialogBackTag = 3 };

    void update(float dt) override;
    void keyback() override;
    // Acts on the end of a click (type 2) by the sender's tag, as the form's state allows.
    void onButtonClicked(engine::Ref* sender, engine::Widget::TouchEventType touchType);
    // The server's answer is not looked at: the outbox keeps the request until it is taken.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // Builds the form's request and hands it to the outbox.
    virtual void commitRequest() = 0;

    bool isDialogShown() const;

protected:
    // Steps 1 to 3 of init: the layer's init, the random seed, the music stopped, the
    // window size. False when the layer's init fails.
    bool beginInit();
    // A button widget from its normal picture only, placed by the layout rule, clicks to
    // onButtonClicked, added at z 0.
    engine::Button* addButton(const FormButton& button);
    // The hidden confirmation dialog with the form's panel picture.
    void buildDialog(const char* panelPicture);
    // Listeners, the update every 2.0 s, and the outbox's waiting requests sent again.
    void finishInit();
    // Posts `body` to the feedback server's `path` through the outbox, answer to this form.
    void postToServer(const char* path, const std::string& body);
    // Button sound and a fade to the main menu.
    void backToMenu();
    // After the request went: the sender disabled (a form may disable more).
    virtual void didSend(engine::Button* sender);

    engine::Layout* resultDialog = nullptr;
};
