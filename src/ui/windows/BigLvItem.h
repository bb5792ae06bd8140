#pragma once
// One card of the map panel's pack list: the pack's picture, title, stars and progress ring; the
// player's own pack before its first picture shows how to add one in their place.
// Its parts are found by node name under the card; the tappable part is "BigLvItemClick".
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

class LocalizationText;
class MapPreview;
class Node;
class Sprite;
class Text;
class UIImage;
struct BigMapInfo;

class BigLvItem : public ComponentOf<BigLvItem>
{
public:
    int32_t BigLvID = 0;
    // The localization key of the pack's title.
    std::string Name;
    // Points into the catalogue, which lives for the run; none for a pack it does not know.
    const BigMapInfo* info = nullptr;
    int32_t LockedPoint = 0;
    std::string currentTotalStar;

    LocalizationText* NameText = nullptr;
    UIImage* preview = nullptr;
    Text* progressText = nullptr;
    UIImage* ProgressCricle = nullptr;
    Node* ProgressCriclebg = nullptr;
    Node* selectedImg = nullptr;
    Text* StarCount = nullptr;
    Text* Startotal = nullptr;
    Node* Star = nullptr;
    UIImage* target = nullptr;
    UIImage* Hat = nullptr;
    LocalizationText* emptyHint = nullptr;
    // What `target` shows; set in the resource.
    std::shared_ptr<const Sprite> sprite0;

    void InitData(int32_t id, const MapPreview* mapPreview);
    void UpdateLockeState();
    void UpdateLock();
    void UpdateProgress(float p);
    void UpdateStarCount();
    void SetSelected(bool selected);
    // "100%" from 1 on, else the whole percent below: 0.999 is "99%".
    static std::string ProgressText(float p);
    // The key of the line the empty "My pictures" card shows: a drop where files can be dropped,
    // else where the pictures will show.
    static const char* EmptyHintKey();

    void Awake() override { Bind(); }
    bool WantsUpdate() const override { return false; }
    void RemapReferences(const CloneMap& map) override;

private:
    void Bind();
    bool IsEmptyPack() const;
};
