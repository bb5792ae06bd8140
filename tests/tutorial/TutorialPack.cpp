/*
 * Builds the small level pack the fixture plays on and writes its screenshots to disk. The pack is
 * made in memory and registered under its name, so no level file is needed.
 */
#include "TutorialFixture.h"
#include "engine/image/Png.h"
#include "level/codec/GTileFile.h"
#include "level/runtime/LevelFileMgr.h"

#include <fmt/format.h>

#include <filesystem>

void TutorialFixture::InstallTutorialPack()
{
    auto pack = LevelMapFile::CreateLevelFile("40");
    for (int n = 1; n <= 4; ++n)
    {
        auto level = std::make_unique<ISOMapFile>();
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
            {
                // Columns 0 to 2 get number 1, 3 to 5 number 2, and 6 and 7 number 3: 24, 24 and
                // 16 tiles.
                const int number = x < 3 ? 1 : x < 6 ? 2 : 3;
                const char* sprite = number == 1 ? "grass" : number == 2 ? "sea" : "sand";
                level->GetGroundAllTile().insert_or_assign(fmt::format("{0},{1}", x, y),
                                                           std::make_unique<GTileFile>(number, sprite));
            }
        pack->AddLevelData(fmt::format("40-{0}", n), std::move(level));
    }
    LevelFileMgr::GetAllLevelMapFile()["40"] = std::move(pack);
}

void TutorialFixture::Save(const Image& shot, const std::string& name)
{
    const auto out = std::filesystem::path(ISO_BINARY_DIR) / "test-output" / name;
    std::filesystem::create_directories(out.parent_path());
    WritePngFile(shot, out.string());
}
