#include "engine/backend/web/WebPlatform.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace
{
// The run loop's only wait: the program sleeps (Asyncify keeps its stack) until the browser
// draws its next frame, so the page never blocks and a hidden tab costs nothing.
EM_JS(void, iso_wait_for_animation_frame, (),
      { Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); }); });

// A touch screen: touch points, or a coarse main pointer (a finger) where those are not told.
EM_JS(int, iso_has_touch_screen, (), {
    var coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)').matches : false;
    return (navigator.maxTouchPoints || 0) > 0 || coarse ? 1 : 0;
});

// A file for the player becomes a download: a link to a Blob of its bytes, clicked. The name is
// plain ASCII, so it is read byte by byte without the runtime's string helpers.
EM_JS(int, iso_download_file, (const char* name, int nameLength, const unsigned char* bytes, int length), {
    try
    {
        var fileName = '';
        for (var i = 0; i < nameLength; ++i)
            fileName += String.fromCharCode(HEAPU8[name + i]);
        var ending = fileName.slice(-4);
        var type = ending == '.gif'   ? 'image/gif'
                   : ending == '.png' ? 'image/png'
                                      : 'application/octet-stream';
        var url = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + length)],
                                               {
                                                   type:
                                                       type
                                               }));
        var link = document.createElement('a');
        link.href = url;
        link.download = fileName;
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(
            function() { URL.revokeObjectURL(url); }, 60000);
        return 1;
    }
    catch (e)
    {
        return 0;
    }
});
} // namespace

std::string WebPlatform::SaveFileForPlayer(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                           std::string& error)
{
    if (iso_download_file(name.data(), static_cast<int>(name.size()), bytes.data(),
                          static_cast<int>(bytes.size())) == 0)
    {
        error = "the browser refused the download of " + name;
        return {};
    }
    return name;
}

WebPlatform::WebPlatform(SdlOptions options)
    : SdlPlatform(std::move(options)), touchScreen_(iso_has_touch_screen() != 0)
{
    // SDL counts a touch screen only once it has been touched.
    if (touchScreen_)
    {
        Input::State().SetTouchSupported(true);
        Log::Info("web: a touch screen, played as on a phone");
    }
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
