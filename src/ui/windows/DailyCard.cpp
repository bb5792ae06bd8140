/*
 * Shows the picture of the day and opens it. Refresh stores today's day, level and pack and fills
 * the card from them, or hides it when the day has no row. Update compares the stored day with the
 * current one, refreshing on a change and otherwise only keeping the countdown current. Shown,
 * OffersBonus and Open all work from what Refresh last stored.
 */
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

// Null until GameMgr exists and has user data, so callers test the result.
UserData* Player()
{
    return GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
}
} // namespace

void DailyCard::Bind()
{
    Node* card = GetNode();
    preview = PartOf<UIImage>(card, "preview");
    NameText = PartOf<LocalizationText>(card, "NameText");
    Countdown = PartOf<Text>(card, "Countdown");
    Bonus = card->FindDeep("Bonus");
    BonusText = PartOf<Text>(card, "BonusText");
    BonusDone = PartOf<LocalizationText>(card, "BonusDone");
}

// Moves a clone's copied pointers onto its own parts; each part found in Bind needs its line here.
void DailyCard::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(preview);
    map.RemapInPlace(NameText);
    map.RemapInPlace(Countdown);
    map.RemapInPlace(Bonus);
    map.RemapInPlace(BonusText);
    map.RemapInPlace(BonusDone);
}

void DailyCard::Refresh()
{
    Bind();
    // Stored before the row is tested, so a day without a row also counts as handled and Update
    // does not refresh for it again.
    day = DailyPicture::Today();
    const DailyLevelDataDefine* row = DailyPicture::RowFor(day);
    GetNode()->SetActive(row != nullptr);
    if (!row)
        return;
    levelName = DailySchedule::LevelOf(*row);
    pack = row->MapID;
    Log::Info("picture of the day {0}: {1}", DailySchedule::DateText(day), levelName);
    if (preview)
    {
        preview->sprite = UISprites::Get(std::string(kPictures) + "/" + levelName, levelName);
        preview->SetEnabled(preview->sprite != nullptr);
        if (preview->sprite)
            preview->SetNativeSize();
    }
    if (NameText)
        NameText->keyString(row->Name);
    // No real minute count equals -1, so the countdown is written anew even if the minute has not
    // changed.
    shownMinutes = -1;
    ShowCountdown();
    ShowBonus();
}

// The active flag matters because Refresh returns early on a day without a row and leaves the
// previous levelName in place; the name test covers a card not yet filled.
bool DailyCard::Shown() const
{
    return GetNode()->ActiveSelf() && !levelName.empty();
}

void DailyCard::Update()
{
    if (DailyPicture::Today() != day)
        Refresh();
    else
        ShowCountdown();
}

std::string DailyCard::CountdownText(int64_t seconds)
{
    int64_t hours = 0, minutes = 0;
    DailyPicture::HoursMinutes(seconds, hours, minutes);
    const std::string format = LocalizationMgr::GetString(kCountdownKey).value_or("{0} h {1} min");
    // The pattern comes from the localization data and is parsed at run time, so a malformed one
    // throws. The fallback then needs no translation: 5 hours 7 minutes reads "5:07".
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

// Compares whole minutes, so 5 h 12 min is held as 312 and the text is rebuilt only when that
// number changes, not on every update.
void DailyCard::ShowCountdown()
{
    int64_t hours = 0, minutes = 0;
    const int64_t seconds = DailyPicture::SecondsToNext();
    DailyPicture::HoursMinutes(seconds, hours, minutes);
    if (!Countdown || hours * 60 + minutes == shownMinutes)
        return;
    shownMinutes = hours * 60 + minutes;
    Countdown->text = CountdownText(seconds);
}

bool DailyCard::OffersBonus() const
{
    UserData* user = Player();
    if (!Shown() || !user || !DailyPicture::BonusOpen(*user))
        return false;
    // No record means the level was never started, which still leaves the star to earn.
    const MapRecord* record = user->FindLevelRecord(levelName);
    return !record || !record->isFinish;
}

// The star still to be had shows "+1"; once had, "Earned!"; a picture finished on an earlier day
// has nothing left to paint, so it offers nothing.
void DailyCard::ShowBonus()
{
    const UserData* user = Player();
    // Without user data neither badge shows. The two never show together, as OffersBonus requires
    // the bonus to be open and this requires it closed.
    const bool had = user && !DailyPicture::BonusOpen(*user);
    const bool offered = OffersBonus();
    if (Bonus)
        Bonus->SetActive(had || offered);
    if (BonusText)
        BonusText->GetNode()->SetActive(offered);
    if (BonusDone)
        BonusDone->GetNode()->SetActive(had);
}

void DailyCard::Open()
{
    if (!Shown())
        return;
    // Set before the event below is raised, so a listener reading LastMap finds this pack.
    if (UserData* user = Player())
        user->GetCommonRecord().LastMap = pack;
    Log::Info("picture of the day: opening {0}", levelName);
    StatisticsHelper::ShowBigMap(std::to_string(pack));
    GameResponse::OnClickNewMap.Invoke(pack);
    PictureOrder::OpenOnceOnMap(levelName);
}
