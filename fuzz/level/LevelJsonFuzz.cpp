// levelc encode reads the JSON view of a pack from authors' files: any text either is refused
// with an exception or gives a pack whose file reads back to the same encoding.
#include "level/codec/JsonHelper.h"
#include "level/codec/LevelMapFile.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = []
    {
        Log::SetFilter(LogLevel::Error);
        return true;
    }();
    (void)quiet;

    std::unique_ptr<LevelMapFile> pack;
    try
    {
        pack = JsonHelper::ToObject<LevelMapFile>(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  JsonLib::Json);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    if (!pack)
        return 0;

    std::vector<std::uint8_t> body = JsonHelper::ToMessagePackBody(pack.get());
    auto back = JsonHelper::ToObjectByMessagePack<LevelMapFile>(JsonHelper::ToMessagePack(pack.get()));
    if (!back || JsonHelper::ToMessagePackBody(back.get()) != body)
        __builtin_trap();
    return 0;
}
