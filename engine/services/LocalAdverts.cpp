/*
 * Maps a mode's text to an enum value, and that value to a new service owned by the caller.
 * Unknown text stops at the first step with no value; the match is exact, so "None" is unknown.
 */
#include "engine/services/LocalAdverts.h"

#include "engine/services/InstantAdvertService.h"
#include "engine/services/NoFillAdvertService.h"

std::optional<LocalAdvertMode> LocalAdverts::ParseMode(const std::string& text)
{
    if (text == "none")
        return LocalAdvertMode::None;
    if (text == "instant")
        return LocalAdvertMode::Instant;
    if (text == "manual")
        return LocalAdvertMode::Manual;
    return std::nullopt;
}

std::unique_ptr<AdvertService> LocalAdverts::Create(LocalAdvertMode mode,
                                                    ShowcaseAdvertService::PictureSource pictures)
{
    switch (mode)
    {
    case LocalAdvertMode::None:
        return std::make_unique<NoFillAdvertService>();
    case LocalAdvertMode::Instant:
        return std::make_unique<InstantAdvertService>();
    case LocalAdvertMode::Manual:
        // Leaves the switch for the shared return below, so that every path returns a service;
        // only this one uses `pictures`.
        break;
    }
    return std::make_unique<ShowcaseAdvertService>(std::move(pictures));
}
