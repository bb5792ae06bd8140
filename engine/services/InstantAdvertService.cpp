/*
 * Holds a show as a single flag, cleared before the events so that a handler can start the next
 * show.
 */
#include "engine/services/InstantAdvertService.h"

void InstantAdvertService::ShowRewarded(const std::string& unitId)
{
    if (IsRewardedLoaded(unitId))
        showing_ = true;
}

void InstantAdvertService::Tick(float)
{
    if (!showing_)
        return;
    showing_ = false;
    OnRewardComplete.Invoke();
    OnRewardClose.Invoke();
}
