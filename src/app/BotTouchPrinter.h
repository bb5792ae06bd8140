#pragma once
// For `--autoplay-touches print`: while this component lives, the bots do not press the screen
// themselves; each press is printed on standard output as "bot touch down|move|up X Y" (screen
// pixels, origin top-left) for a driver outside the game, which sends it back as a real touch of
// the platform (the browser test does, through the browser's touch input).
#include "engine/core/Component.h"
#include "engine/input/BotInput.h"

class BotTouchPrinter : public ComponentOf<BotTouchPrinter>
{
public:
    static BotTouchPrinter* Create();

    void Awake() override;
    void OnDestroy() override;

private:
    BotInput::Sink previous_;
};
