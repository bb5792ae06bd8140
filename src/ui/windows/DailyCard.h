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
    // The folder of the day's pictures: one small atlas per level the table names,
    // "<folder>/<level>", holding one sprite named by the level.
    static constexpr const char* kPictures = "UIAtlas/Daily";
    static constexpr const char* kCountdownKey = "daily_next";

    // Shows today's row; the card hides when the table has none.
    void Refresh();
    // Opens today's picture as a tap on it on its pack's map would.
    void Open();
    bool Shown() const;
    // Shown with today's bonus star still to be had: not yet earned, the picture not yet finished.
    bool OffersBonus() const;
    // "Next in 5 h 12 min" in the player's language.
    static std::string CountdownText(int64_t seconds);

    UIImage* preview = nullptr;
    LocalizationText* NameText = nullptr;
    Text* Countdown = nullptr;
    Node* Bonus = nullptr;
    Text* BonusText = nullptr;
    LocalizationText* BonusDone = nullptr;

    // Today's row as last shown: its level and pack, the day, and the minutes on the countdown.
    std::string levelName;
    int32_t pack = 0;
    int32_t day = 0;
    int64_t shownMinutes = -1;

    void Awake() override { Bind(); }
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Bind();
    void ShowCountdown();
    void ShowBonus();
};
