#pragma once
// Tells the player for a few seconds where the Share button put the replay and the picture (the
// folder on a desktop, the downloads of a browser), or why it could not, in their language, in a
// strip across the top like the save notice. It takes no taps.
#include "engine/core/Component.h"
#include "engine/timer/NodeLink.h"

#include <string>

class Node;
class Text;
struct ShareOutcome;

class ShareNotice : public ComponentOf<ShareNotice>
{
public:
    // Just under the save notice, which matters more.
    static constexpr int kOrder = 31499;
    static constexpr double kSeconds = 5.0;

    // Shows what became of a share, on a notice made the first time.
    static void Show(const ShareOutcome& outcome);
    // The one shown now, or none.
    static ShareNotice* Current() { return current_; }
    // The text key shown; empty once hidden.
    const std::string& ShownKey() const { return shownKey_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Say(const std::string& key, const std::string& detail);

    static inline ShareNotice* current_ = nullptr;
    NodeLink rootLink_;
    Node* root_ = nullptr;
    Text* text_ = nullptr;
    std::string shownKey_;
    double shownFor_ = 0;
};
