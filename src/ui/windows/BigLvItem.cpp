/*
 * Fills one card of the pack list. InitData finds the parts, looks the pack up in the catalogue,
 * sets its picture, title and star total, then refreshes the star text and the empty state. Parts
 * are looked up by node name and may be absent, so each use tests its pointer first. Progress and
 * selection are not touched by InitData; they arrive through UpdateProgress and SetSelected.
 */
#include "ui/windows/BigLvItem.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "painting/GameMgr.h"
#include "player/EconomyMgr.h"
#include "player/UserData.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/MapPreview.h"
#include "worldmap/catalogue/MapInfo.h"
#include "worldmap/mypictures/MyPictures.h"
#include "worldmap/mypictures/MyPicturesPack.h"

#include <cmath>

namespace
{
// Null both when no node has that name and when the node lacks the component.
template <typename T>
T* PartOf(Node* card, const char* name)
{
    Node* node = card->FindDeep(name);
    return node ? node->GetComponent<T>() : nullptr;
}
} // namespace

void BigLvItem::Bind()
{
    Node* card = GetNode();
    NameText = PartOf<LocalizationText>(card, "NameText");
    preview = PartOf<UIImage>(card, "preview");
    progressText = PartOf<Text>(card, "progressText");
    ProgressCricle = PartOf<UIImage>(card, "ProgressCricle");
    ProgressCriclebg = card->FindDeep("ProgressCriclebg");
    selectedImg = card->FindDeep("selectedImg");
    StarCount = PartOf<Text>(card, "StarCount");
    Startotal = PartOf<Text>(card, "Startotal");
    Star = card->FindDeep("Star");
    target = PartOf<UIImage>(card, "target");
    Hat = PartOf<UIImage>(card, "Hat");
    emptyHint = PartOf<LocalizationText>(card, "EmptyHint");
}

// Redirects the part pointers a cloned card copied from its source to the clone's own nodes. A
// part added to Bind needs a line here too, or the clone would go on changing the source card.
void BigLvItem::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(NameText);
    map.RemapInPlace(preview);
    map.RemapInPlace(progressText);
    map.RemapInPlace(ProgressCricle);
    map.RemapInPlace(ProgressCriclebg);
    map.RemapInPlace(selectedImg);
    map.RemapInPlace(StarCount);
    map.RemapInPlace(Startotal);
    map.RemapInPlace(Star);
    map.RemapInPlace(target);
    map.RemapInPlace(Hat);
    map.RemapInPlace(emptyHint);
}

void BigLvItem::InitData(int32_t id, const MapPreview* mapPreview)
{
    // Binding again here means InitData does not depend on Awake having run.
    Bind();
    BigLvID = id;
    const MapInfo* catalogue = GameMgr::Instance ? GameMgr::Instance->GetMapInfo() : nullptr;
    info = catalogue ? catalogue->GetBigMapInfo(id) : nullptr;
    if (Hat)
        Hat->SetEnabled(false);
    // An id the catalogue lacks is shown by its digits, so 7 gets the title key "7"; LockedPoint
    // and the preview's sprite then keep what they held before.
    if (info)
    {
        Name = info->Name;
        if (preview && mapPreview)
            preview->sprite = mapPreview->GetPreview(info->mapPreviewName);
        LockedPoint = info->mapLockedPoint;
    }
    else
        Name = std::to_string(id);
    // A pack without a picture shows an empty frame rather than a blank block.
    if (preview)
    {
        preview->SetEnabled(preview->sprite != nullptr);
        if (preview->sprite)
            preview->SetNativeSize();
    }
    if (NameText)
        NameText->keyString(Name);
    UserData* user = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
    // The player's own pictures are all ground: one star each.
    currentTotalStar = std::to_string(id == MyPicturesPack::kPackId ? MyPicturesPack::Count()
                                      : user ? user->GetMapRecord().GetBigMapTotalStar(std::to_string(id))
                                             : 0);
    // Has to follow the assignment of currentTotalStar, which forms the right half of the text.
    UpdateStarCount();
    UpdateLockeState();
}

// Joins the stars earned in this pack to the stored total: 3 earned with a total of "12" reads
// "3/12".
void BigLvItem::UpdateStarCount()
{
    if (StarCount)
        StarCount->text = std::to_string(EconomyMgr::Instance()->StarPoint_Map(std::to_string(BigLvID))) +
                          "/" + currentTotalStar;
}

void BigLvItem::UpdateLockeState()
{
    UpdateLock();
}

// The count is asked for on each call, so a card filled while empty changes over at the next
// UpdateLock.
bool BigLvItem::IsEmptyPack() const
{
    return BigLvID == MyPicturesPack::kPackId && MyPicturesPack::Count() == 0;
}

const char* BigLvItem::EmptyHintKey()
{
    if (MyPictures::TakesDroppedFiles())
        return "mypictures_card_drop";
    return MyPictures::PicksFiles() ? "mypictures_card_pick" : "mypictures_card_touch";
}

// A pack with nothing in it has no stars or progress to show: "0/0" and an empty ring say nothing.
void BigLvItem::UpdateLock()
{
    const bool empty = IsEmptyPack();
    if (ProgressCriclebg)
        ProgressCriclebg->SetActive(!empty);
    if (Star)
        Star->SetActive(!empty);
    if (StarCount)
        StarCount->GetNode()->SetActive(!empty);
    if (emptyHint)
    {
        emptyHint->GetNode()->SetActive(empty);
        // The key is chosen only while the hint is visible.
        if (empty)
            emptyHint->keyString(EmptyHintKey());
    }
    if (target)
        target->sprite = sprite0;
    if (Startotal)
        Startotal->text = std::to_string(LockedPoint);
    UpdateStarCount();
}

// Rounds down, so 0.996 reads "99%" where rounding to nearest would show an unfinished pack as
// "100%".
std::string BigLvItem::ProgressText(float p)
{
    if (p >= 1.0f)
        return "100%";
    // A hair of slack, so that 0.7 stored as 0.6999999 still reads 70%.
    const int whole = static_cast<int>(std::floor(static_cast<double>(p) * 100.0 + 1e-4));
    return std::to_string(whole) + "%";
}

// The ring takes the exact fraction while the text drops the part percent: 0.456 fills 0.456 of
// the ring and reads "45%".
void BigLvItem::UpdateProgress(float p)
{
    if (progressText)
        progressText->text = ProgressText(p);
    if (ProgressCricle)
        ProgressCricle->fillAmount = p;
}

void BigLvItem::SetSelected(bool selected)
{
    if (selectedImg)
        selectedImg->SetActive(selected);
}
