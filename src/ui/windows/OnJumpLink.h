#pragma once
// Opens a web address when the button on the same node is clicked; without an address it
// ignores clicks.
#include "engine/core/Component.h"

#include <string>

class OnJumpLink : public ComponentOf<OnJumpLink>
{
public:
    std::string Link;

    void Start() override;
    void OnDestroy() override;
    void OnClick();
    bool WantsUpdate() const override { return false; }

private:
    // Set once Start subscribed to the button. A copy may carry it: unsubscribing a receiver that
    // is not there does nothing.
    bool wired_ = false;
};
