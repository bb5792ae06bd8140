#pragma once
// The local advert services by mode: "none" (nothing to show), "instant" (earned at once) and
// "manual" (the showcase overlay the player watches).
#include "engine/services/AdvertService.h"
#include "engine/services/ShowcaseAdvertService.h"

#include <memory>
#include <optional>
#include <string>

enum class LocalAdvertMode
{
    None,
    Instant,
    Manual,
};

class LocalAdverts
{
public:
    static std::optional<LocalAdvertMode> ParseMode(const std::string& text);
    static std::unique_ptr<AdvertService> Create(LocalAdvertMode mode,
                                                 ShowcaseAdvertService::PictureSource pictures = {});
};
