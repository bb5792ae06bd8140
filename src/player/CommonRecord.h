#pragma once
// Settings and small flags of the player.
#include <cstdint>
#include <optional>
#include <string>

class CommonRecord
{
public:
    bool Miusc() const { return miusc; }
    void Miusc(bool value) { miusc = value; }
    bool Sound() const { return sound; }
    void Sound(bool value) { sound = value; }
    // A glyph on every colour button and highlighted tile, for players who cannot tell some
    // colours apart.
    bool ColourBlind() const { return colourBlind; }
    void ColourBlind(bool value) { colourBlind = value; }

    int32_t LastMap = 0;
    // UTC unix seconds of the last save, as decimal text.
    std::string offLineUnixTime = "0";
    // The version of the build that saved the record; absent from builds that stamped local time.
    std::optional<std::string> versionName;
    std::optional<std::string> versionCode;
    bool firstOpen = false;
    bool miusc = true;
    bool sound = true;
    bool colourBlind = false;
    bool Bucekt_not = false;
    double offtime_not = 0;
};
