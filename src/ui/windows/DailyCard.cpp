#include "ui/windows/DailyCard.h"

#include "config/DailySchedule.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprites.h"
#include "localization/LocalizationMgr.h"
#include "painting/GameMgr.h"
#include "player/DailyPicture.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "telemetry/StatisticsHelper.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/PictureOrder.h"

#include <fmt/format.h>

namespace
{
template <typename T>
T* PartOf(Node* card, const char* name)
{
    Node* node = card->FindDeep(name);
    return node ? node->GetComponent<T>() : nullptr;
}

UserData* Player()
{
    return GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
}
} // namespace

void DailyCard::Bind()
{
    Node* card = GetNode();
    preview_ = PartOf<UIImage>(card, "preview");
    name_ = PartOf<LocalizationText>(card, "NameText");
    countdown_ = PartOf<Text>(card, "Countdown");
    bonus_ = card->FindDeep("Bonus");
    bonusText_ = PartOf<Text>(card, "BonusText");
    bonusDone_ = PartOf<LocalizationText>(card, "BonusDone");
}

void DailyCard::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(preview_);
    map.RemapInPlace(name_);
    map.RemapInPlace(countdown_);
    map.RemapInPlace(bonus_);
    map.RemapInPlace(bonusText_);
    map.RemapInPlace(bonusDone_);
}

void DailyCard::Refresh()
{
    Bind();
    day_ = DailyPicture::Today();
    const DailyLevelDataDefine* row = DailyPicture::RowFor(day_);
    GetNode()->SetActive(row != nullptr);
    if (!row)
        return;
    levelName_ = DailySchedule::LevelOf(*row);
    pack_ = row->MapID;
    Log::Info("picture of the day {0}: {1}", DailySchedule::DateText(day_), levelName_);
    if (preview_)
    {
        preview_->sprite = UISprites::Get(kAtlas, levelName_);
        preview_->SetEnabled(preview_->sprite != nullptr);
        if (preview_->sprite)
            preview_->SetNativeSize();
    }
    if (name_)
        name_->keyString(row->Name);
    shownMinutes_ = -1;
    ShowCountdown();
    ShowBonus();
}

bool DailyCard::Shown() const
{
    return GetNode()->ActiveSelf() && !levelName_.empty();
}

void DailyCard::Update()
{
    if (DailyPicture::Today() != day_)
        Refresh();
    else
        ShowCountdown();
}

std::string DailyCard::CountdownText(int64_t seconds)
{
    int64_t hours = 0, minutes = 0;
    DailyPicture::HoursMinutes(seconds, hours, minutes);
    const std::string format = LocalizationMgr::GetString(kCountdownKey).value_or("{0} h {1} min");
    try
    {
        return fmt::format(fmt::runtime(format), hours, minutes);
    }
    catch (const fmt::format_error& error)
    {
        Log::Error("the text \"{0}\" does not read as a countdown ({1}): \"{2}\"", kCountdownKey,
                   error.what(), format);
        return fmt::format("{0}:{1:02}", hours, minutes);
    }
}

void DailyCard::ShowCountdown()
{
    int64_t hours = 0, minutes = 0;
    const int64_t seconds = DailyPicture::SecondsToNext();
    DailyPicture::HoursMinutes(seconds, hours, minutes);
    if (!countdown_ || hours * 60 + minutes == shownMinutes_)
        return;
    shownMinutes_ = hours * 60 + minutes;
    countdown_->text = CountdownText(seconds);
}

// The star still to be had shows "+1"; once had, "Earned!"; a picture finished on an earlier day
// has nothing left to paint, so it offers nothing.
void DailyCard::ShowBonus()
{
    UserData* user = Player();
    const bool open = user && DailyPicture::BonusOpen(*user);
    const MapRecord* record = user ? user->GetMapRecord().GetLevelRecord(levelName_) : nullptr;
    const bool paintable = !record || !record->isFinish;
    if (bonus_)
        bonus_->SetActive(!open || paintable);
    if (bonusText_)
        bonusText_->GetNode()->SetActive(open);
    if (bonusDone_)
        bonusDone_->GetNode()->SetActive(!open);
}

void DailyCard::Open()
{
    if (!Shown())
        return;
    if (UserData* user = Player())
        user->GetCommonRecord().LastMap = pack_;
    Log::Info("picture of the day: opening {0}", levelName_);
    StatisticsHelper::ShowBigMap(std::to_string(pack_));
    GameResponse::OnClickNewMap.Invoke(pack_);
    PictureOrder::OpenOnceOnMap(levelName_);
}
