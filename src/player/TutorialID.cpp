/*
 * Gives the text under which TutorialRecord files a step, so changing a returned string orphans
 * progress already stored under the old one.
 */
#include "player/TutorialID.h"

std::string TutorialIDName(TutorialID id)
{
    switch (id)
    {
    case TutorialID::StepClickBigMap:
        return "StepClickBigMap";
    case TutorialID::StepClickSmallMap:
        return "StepClickSmallMap";
    case TutorialID::StepClickItemOne:
        return "StepClickItemOne";
    case TutorialID::StepFinishItemOne:
        return "StepFinishItemOne";
    case TutorialID::StepClickItemTwo:
        return "StepClickItemTwo";
    case TutorialID::StepFinishItemTwo:
        return "StepFinishItemTwo";
    case TutorialID::StepGoToMap:
        return "StepGoToMap";
    case TutorialID::StepClickMapAnyWhere:
        return "StepClickMapAnyWhere";
    }
    // Reached by a value without an enumerator: a cast 9 gives "9".
    return std::to_string(static_cast<int>(id));
}
