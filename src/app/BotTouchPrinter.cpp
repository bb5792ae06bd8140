#include "app/BotTouchPrinter.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

#include <fmt/core.h>

#include <cstdio>
#include <string>

namespace
{
// Screen pixels with the origin top-left, as the screenshots and the page's touches have them.
std::string Line(const PointerEvent& event, int screenHeight)
{
    const char* kind = event.kind == PointerEvent::Kind::Down   ? "down"
                       : event.kind == PointerEvent::Kind::Up   ? "up"
                       : event.kind == PointerEvent::Kind::Move ? "move"
                                                                : "cancel";
    return fmt::format("bot touch {0} {1:.1f} {2:.1f}\n", kind, event.position.x,
                       static_cast<float>(screenHeight) - event.position.y);
}
} // namespace

BotTouchPrinter* BotTouchPrinter::Create()
{
    return Engine::Current().GetScene().CreateNode("[BotTouchPrinter]")->AddComponent<BotTouchPrinter>();
}

void BotTouchPrinter::Awake()
{
    previous_ = BotInput::SetSink(
        [](const PointerEvent& event)
        {
            const std::string line = Line(event, Application::screenHeight());
            std::fputs(line.c_str(), stdout);
            // The driver answers each line as it comes, not when a buffer fills.
            std::fflush(stdout);
        });
}

void BotTouchPrinter::OnDestroy()
{
    BotInput::SetSink(previous_);
}
