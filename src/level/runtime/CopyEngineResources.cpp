// The converter over the game's resource folder; the rest of CopyEngine needs no engine.
#include "level/runtime/CopyEngine.h"

#include "engine/resources/Resources.h"
#include "level/runtime/LevelFileMgr.h"

#include <stdexcept>

void CopyEngine::CopyJsonToMessagePack()
{
    std::vector<NamedText> texts;
    for (const std::string& resource : Resources::List(LevelFileMgr::levelFilePath3))
    {
        std::optional<std::string> text = Resources::LoadText(resource);
        if (!text)
            throw std::runtime_error(resource + ": cannot read the resource");
        texts.emplace_back(resource, std::move(*text));
    }
    SavePacks(ConvertTexts(texts));
}
