#pragma once
// The "Picture of the day" card at the top of the pack list: today's picture, its name, the
// bonus star still to be had (or had), and the time until the next picture, which takes its
// place at local midnight. A tap opens the picture from its pack's map. Its parts are found by
// node name under the card; the tappable part is "DailyCardClick".
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

class LocalizationText;
class Node;
class Text;
class UIImage;

class DailyCard : public ComponentOf<DailyCard>
{
public:
    // The atlas of the day's pictures, one sprite per level the table names, by level name.
    static constexpr const char* kAtlas = "UIAtlas/Daily";
    static constexpr const char* kCountdownKey = "daily_next";

    // Shows today's row; the card hides when the table has none.
    void Refresh();
    // Opens today's picture as a tap on it on its pack's map would.
    void Open();
    bool Shown() const;
    const std::string& LevelName() const { return levelName_; }
    // "Next in 5 h 12 min" in the player's language.
    static std::string CountdownText(int64_t seconds);

    void Awake() override { Bind(); }
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Bind();
    void ShowCountdown();
    void ShowBonus();

    UIImage* preview_ = nullptr;
    LocalizationText* name_ = nullptr;
    Text* countdown_ = nullptr;
    Node* bonus_ = nullptr;
    Text* bonusText_ = nullptr;
    LocalizationText* bonusDone_ = nullptr;

    std::string levelName_;
    int32_t pack_ = 0;
    int32_t day_ = 0;
    int64_t shownMinutes_ = -1;
};
