#pragma once
#include <string>

// The first-run tutorial steps; their names are the keys of the stored tutorial progress.
enum class TutorialID
{
    StepClickBigMap = 1,
    StepClickSmallMap = 2,
    StepClickItemOne = 3,
    StepFinishItemOne = 4,
    StepClickItemTwo = 5,
    StepFinishItemTwo = 6,
    StepGoToMap = 7,
    StepClickMapAnyWhere = 8,
};

// The step's name, or its decimal value for a value outside the list.
std::string TutorialIDName(TutorialID id);
