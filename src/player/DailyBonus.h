#pragma once
// Hands out the picture of the day's bonus star when that picture is painted to the end; the
// records are saved with the finished level.
#include "engine/core/Component.h"

#include <string>

class UserData;

class DailyBonus : public ComponentOf<DailyBonus>
{
public:
    // The records the star goes into; they must outlive this component.
    void SetRecords(UserData* records) { records_ = records; }

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void OnLevelFinished(const std::string& levelName, const std::string& bigLevel);

    UserData* records_ = nullptr;
};
