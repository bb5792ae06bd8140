/*
 * Converts the advert banner's pixel height to interface units, or 0 without a UIManager.
 */
#include "ui/windows/BannerBand.h"

#include "ads/AdMgr.h"
#include "ui/framework/UIManager.h"

float BannerBand::Units()
{
    const UIManager* ui = UIManager::InstanceNotAutoCreate();
    const float pixels = AdMgr::BannerHeight("banner");
    return ui && pixels > 0 ? ui->PixelsToUnits(pixels) : 0.0f;
}
