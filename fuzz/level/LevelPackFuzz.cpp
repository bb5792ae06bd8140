// Any bytes given to the pack decoder either decode or raise LevelDecodeError; what decodes
// writes a pack that reads back to the same encoding.
#include "level/codec/JsonHelper.h"
#include "level/codec/LevelMapFile.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>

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
        pack = JsonHelper::ToObjectByMessagePack<LevelMapFile>(std::span(data, size));
    }
    catch (const LevelDecodeError&)
    {
        return 0;
    }
    if (!pack)
        return 0;

    std::vector<std::uint8_t> body = JsonHelper::ToMessagePackBody(pack.get());
    auto again = JsonHelper::ToObjectByMessagePack<LevelMapFile>(JsonHelper::ToMessagePack(pack.get()));
    if (!again || JsonHelper::ToMessagePackBody(again.get()) != body)
        __builtin_trap();
    // The JSON view must cope with whatever texts and floats the pack holds.
    (void)JsonHelper::ToJson(pack.get(), JsonLib::Json);
    return 0;
}
