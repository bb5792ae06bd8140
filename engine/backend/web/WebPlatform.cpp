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

// Files the player hands the page, chosen in the file chooser or dropped on the canvas, are
// written into the program's file system as /tmp/picked-N/NAME (the name kept, for the player to
// recognise) and wait in a queue until the next frame takes them as dropped files.
EM_JS(void, iso_listen_for_files, (), {
    Module.isoFiles = {waiting : [], count : 0};
    Module.isoFiles.receive = function(file)
    {
        file.arrayBuffer().then(
            function(buffer) {
                var files = Module.isoFiles;
                var dir = '/tmp/picked-' + (++files.count);
                var name = (file.name || 'picture.png').split('/').join('_').slice(-120);
                FS.mkdirTree(dir);
                FS.writeFile(dir + '/' + name, new Uint8Array(buffer));
                files.waiting.push(dir + '/' + name);
            },
            function(e) { console.log('web: the browser could not read ' + file.name + ': ' + e); });
    };
    var canvas = Module.canvas;
    if (!canvas)
        return;
    canvas.addEventListener(
        'dragover', function(e) {
            e.preventDefault();
            e.dataTransfer.dropEffect = 'copy';
        });
    canvas.addEventListener(
        'drop', function(e) {
            e.preventDefault();
            var files = e.dataTransfer ? e.dataTransfer.files : [];
            for (var i = 0; i < files.length; ++i)
                Module.isoFiles.receive(files[i]);
        });
});

// The next file waiting, its path as UTF-8 in `buffer` (large enough for any path made above);
// answers its length, 0 when none waits.
EM_JS(int, iso_take_received_file, (char* buffer, int capacity), {
    var waiting = Module.isoFiles ? Module.isoFiles.waiting : [];
    if (!waiting.length)
        return 0;
    var bytes = new TextEncoder().encode(waiting.shift());
    if (bytes.length >= capacity)
        return 0;
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

// The chooser is a hidden file input, clicked at once: the frame that asks follows the player's
// tap closely enough that the browser still counts it as the tap's. The type list is ASCII.
EM_JS(int, iso_pick_file, (const char* accept, int acceptLength), {
    try
    {
        var types = "";
        for (var i = 0; i < acceptLength; ++i)
            types += String.fromCharCode(HEAPU8[accept + i]);
        var input = document.createElement('input');
        input.type = 'file';
        input.accept = types;
        input.style.display = 'none';
        input.addEventListener(
            'change', function() {
                if (input.files && input.files.length)
                    Module.isoFiles.receive(input.files[0]);
                input.remove();
            });
        input.addEventListener(
            'cancel', function() { input.remove(); });
        document.body.appendChild(input);
        input.click();
        return 1;
    }
    catch (e)
    {
        return 0;
    }
});
} // namespace

bool WebPlatform::PickFileForPlayer(const std::string& accept)
{
    if (iso_pick_file(accept.data(), static_cast<int>(accept.size())) == 0)
    {
        Log::Error("web: the browser did not open its file chooser");
        return false;
    }
    Log::Info("web: asked the browser for a picture file");
    return true;
}

bool WebPlatform::PollEvents()
{
    char path[1024];
    while (const int length = iso_take_received_file(path, static_cast<int>(sizeof path)))
        Input::State().QueueDroppedFile(std::string(path, static_cast<std::size_t>(length)));
    return SdlPlatform::PollEvents();
}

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
    iso_listen_for_files();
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
