#pragma once
// A window that takes part in the first-run tutorial: it shows and hides its own hints (the
// pointing hand and the like) when the tutorial reaches or leaves a step.
#include "player/TutorialID.h"

class ITutorialStep
{
public:
    virtual ~ITutorialStep() = default;
    virtual void OnStepTutorial(TutorialID stepID) = 0;
    virtual void OnStepTutorialFinish(TutorialID stepID) = 0;
};
