#pragma once
// DelAccountSence: the account-deletion request. A title, an explanation and a confirm
// button; confirming posts a deletion request (no text of the player) to the feedback
// server, disables the button and shows the confirmation dialog at once. The back button
// leaves before confirming; the dialog's back button and the back key return to the menu.
#include "scenes/services/ServiceFormLayer.h"

class DelAccountSence : public ServiceFormLayer {
public:
    static constexpr const char* kPath = "/app/delAccount.php";
    static constexpr const char* kBody = "packge=com.varo.tunelore";

    static engine::Scene* createScene();
    static DelAccountSence* create();
    bool init() override;

    void initDialog();
    void commitRequest() override;

    std::string getClassName() const override { return "DelAccountSence"; }

private:
    engine::Button* deleteButton = nullptr;
};
