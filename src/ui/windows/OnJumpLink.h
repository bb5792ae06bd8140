#pragma once
// Opens a web address when the button on the same node is clicked; without an address it
// ignores clicks.
#include "engine/core/Component.h"

#include <string>

class OnJumpLink : public ComponentOf<OnJumpLink>
{
public:
    std::string Link;

    OnJumpLink() = default;
    OnJumpLink(const OnJumpLink& other) : ComponentOf<OnJumpLink>(other), Link(other.Link) {}
    void Start() override;
    void OnDestroy() override;
    void OnClick();
    bool WantsUpdate() const override { return false; }

private:
    bool wired_ = false;
};
