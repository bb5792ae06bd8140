#pragma once
// The band along the bottom of the painting screen that the advert banner takes: the painting
// screen lifts its colour row and every button above it, and the HUD's bottom button rises with
// it, so that the banner never lies over anything the player taps.
namespace BannerBand
{
// In interface units of the UI root; 0 when the advert service draws no banner.
float Units();
} // namespace BannerBand
