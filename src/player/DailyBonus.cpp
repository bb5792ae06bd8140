#include "player/DailyBonus.h"

#include "player/DailyPicture.h"
#include "shell/base/GameResponse.h"

void DailyBonus::Awake()
{
    GameResponse::OnLevelFinished.Add(this, &DailyBonus::OnLevelFinished);
}

void DailyBonus::OnDestroy()
{
    GameResponse::OnLevelFinished.Remove(this, &DailyBonus::OnLevelFinished);
}

void DailyBonus::OnLevelFinished(const std::string& levelName, const std::string&)
{
    // The end screen's star flies for two seconds; the HUD counts the bonus when it lands.
    if (records_ && DailyPicture::GrantBonus(*records_, levelName))
        GameResponse::UpdateStarTatl.Invoke(2);
}
