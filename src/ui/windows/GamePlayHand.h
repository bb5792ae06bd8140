#pragma once
// The tutorial's pointing hand on the gameplay panel: where it points at each step and how it
// moves there, and the hint shown while the player paints a whole colour.
#include "engine/core/Math.h"
#include "player/TutorialID.h"

class Node;

class GamePlayHand
{
public:
    void Bind(Node* hand, Node* mask)
    {
        tutorialHand = hand;
        tutorialMask = mask;
    }

    // Points at `colourButton` for the paint steps and at `backButton` for the way back, which
    // stays hidden until the final replay ends (ShowForWayBack).
    void OnStep(TutorialID stepID, Node* colourButton, Node* backButton, int minPanelDepth);
    void OnStepFinish(TutorialID stepID);
    void ShowForWayBack(Node* backButton, int minPanelDepth);

    Node* Hand() const { return tutorialHand; }

private:
    void PointAt(Node* target, float bob);
    void SweepGroundColumn(int u);

    Node* tutorialHand = nullptr;
    Node* tutorialMask = nullptr;
};
