#pragma once
// The capacity offer after a finished level: first a free increase of the bucket capacity, then
// an advert offer of a larger increase plus buckets. Its three amounts come from the stored
// "limit" setting ("complet|completad|buckt"), read once per run. The advert stage belongs to
// the level the offer was earned in: once the player has left it, the stage is not offered.
#include "shell/base/GState.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

class Text;

class Panel_Limit : public ComponentOf<Panel_Limit, BaseWindow>
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Pop/Panel_Limit"};
    static constexpr const char* kLimitKey = "limit";

    static inline int32_t complet = 5;
    static inline int32_t completad = 15;
    static inline int32_t buckt = 250;

    struct LimitSetting
    {
        int32_t complet = 5;
        int32_t completad = 15;
        int32_t buckt = 250;
    };
    // Three whole numbers within the economy's ranges separated by "|"; none (and `why`) for
    // anything else. An empty text is the defaults.
    static std::optional<LimitSetting> ParseLimit(const std::string& text, std::string& why);
    // Reads the stored setting into the three amounts; a malformed value is logged and the
    // defaults are used.
    static void LoadLimit();
    // The next window made reads the setting again; for tests.
    static void ResetLimit() { limitRead_ = false; }

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const WindowData& showData) override;
    void OnClickCollider(Node* node) override;
    // The back key: the advert stage's decline; the free stage has no way out but its claim.
    void OnAndroidBackDown() override;
    void OnWindowDestroy() override;

    // The level the offer on screen was earned in.
    const std::string& EarnedLevel() const { return earnedLevel_; }

private:
    void Claim();
    void OfferSecondStage();
    void WatchAd();
    void PopUp(Node* stage);
    void SetEffect(Node* effect, bool shown);
    static std::string LevelName();
    void OnJumpScene(GState state);

    static inline bool limitRead_ = false;

    Node* limit1 = nullptr;
    Node* limit2 = nullptr;
    Node* limit1_amin = nullptr;
    Node* limit2_amin = nullptr;
    Text* limitText = nullptr;
    std::string earnedLevel_;
    bool levelLeft_ = false;
};
