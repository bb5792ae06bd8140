#include "engine/backend/web/WebPlatform.h"

#include "engine/input/Input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace
{
// The run loop's only wait: the program sleeps (Asyncify keeps its stack) until the browser
// draws its next frame, so the page never blocks and a hidden tab costs nothing.
EM_JS(void, iso_wait_for_animation_frame, (),
      { Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); }); });

EM_JS(int, iso_has_touch_screen, (), { return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0; });
} // namespace

WebPlatform::WebPlatform(SdlOptions options) : SdlPlatform(std::move(options))
{
    // SDL counts a touch screen only once it has been touched.
    if (iso_has_touch_screen() != 0)
        Input::State().SetTouchSupported(true);
    emscripten_set_visibilitychange_callback(this, false, &WebPlatform::OnVisibilityChange);
}

WebPlatform::~WebPlatform()
{
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
}

void WebPlatform::WaitForNextFrame()
{
    iso_wait_for_animation_frame();
}

int WebPlatform::OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* self)
{
    static_cast<WebPlatform*>(self)->SetPaused(event->hidden != 0);
    return 0;
}
