#pragma once
// A strip under the HUD at the top of the screen that tells the player, in their language, when progress
// is not reaching the disk (a full disk, a read-only data folder, a failing store) for as long as
// that lasts, and for a few seconds that a damaged save file was replaced by what could still be
// read from it. It takes no taps: play goes on beneath it.
#include "engine/core/Component.h"
#include "engine/timer/NodeLink.h"

#include <string>

class Node;
class Text;

class SaveNotice : public ComponentOf<SaveNotice>
{
public:
    // Above the advert banner, below a full-screen advert.
    static constexpr int kOrder = 31500;
    static constexpr double kRescueSeconds = 8.0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The text key shown now; empty while hidden.
    const std::string& ShownKey() const { return shownKey_; }

private:
    std::string KeyToShow();
    void Show(const std::string& key);

    NodeLink rootLink_;
    Node* root_ = nullptr;
    Text* text_ = nullptr;
    std::string shownKey_;
    std::string shownLanguage_;
    double rescueShown_ = 0;
};
