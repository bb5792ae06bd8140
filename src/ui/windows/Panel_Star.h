#pragma once
// The rating request after the player's second finished level: five star slots, a text that
// follows the chosen rating, and the way to the game's store page.
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"

#include <cstdint>
#include <string>

class LocalizationText;

class Panel_Star : public ComponentOf<Panel_Star, BaseWindow>
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Pop/Panel_Star"};
    static constexpr const char* fourStar = "Please give us some encouragement, thank you!";
    static constexpr const char* fiveStar = "DO YOU LIKE OUR GAME?PLEASE GRADE IT~";

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const WindowData& showData) override;
    void OnClickCollider(Node* node) override;
    // The back key: the close button.
    void OnAndroidBackDown() override;

    int32_t currentStar = 5;

private:
    void ChooseStar(int32_t star);

    Node* bg = nullptr;
    Node* startlist = nullptr;
    LocalizationText* text = nullptr;
};
