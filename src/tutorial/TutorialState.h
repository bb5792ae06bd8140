#pragma once
// What the tutorial driver keeps between calls; shared by its source files only.
#include "engine/core/Math.h"
#include "engine/timer/NodeLink.h"
#include "player/TutorialID.h"

#include <vector>

class Button;
class Node;
class UILayer;

namespace TutorialState
{
// What AddHighLight and BaseStep changed on an item, so RemoveHighLight undoes exactly that.
struct LitItem
{
    NodeLink item;
    // The item's address keys the click listener, also once the item is gone.
    const Node* key = nullptr;
    bool addedLayer = false;
    // The settings of a layer the item had before.
    bool oldOverride = false;
    int oldOrder = 0;
    // The button whose clicks BaseStep listens to, and whether BaseStep had to add it.
    NodeLink buttonNode;
    Button* button = nullptr;
    bool addedButton = false;
};

struct Target
{
    bool set = false;
    TutorialID step = TutorialID::StepClickBigMap;
    NodeLink node;
    bool anywhere = false;
    bool world = false;
};

struct State
{
    NodeLink uguiMask;
    NodeLink spriteMask;
    NodeLink highLight;
    Color uguiMaskColor{0.0f, 0.0f, 0.0f, 0.72f};
    // Bumped whenever the window mask is put over a panel, so a step's click does not take down a
    // mask a later step has already put up.
    int maskRun = 0;
    std::vector<LitItem> lit;
    NodeLink paintPanel;
    Target target;
};

State& Get();
LitItem* Find(const Node* item);
} // namespace TutorialState
