#pragma once
// A running engine on a 1080 x 1920 headless screen with the interface, the shipped window
// resources and tile templates, English texts from the text table, an in-memory store, the
// level manager with loaded records, the economy and a level camera.
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/core/ScopedHook.h"
#include "engine/image/Png.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UISystem.h"
#include "localization/LocalizationMgr.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "player/EconomyMgr.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "shell/boot/GameStart.h"
#include "support/EngineFixture.h"
#include "support/FreshGameWorld.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"
#include "tileworld/TileWorldComponents.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/PlayMapComponents.h"
#include "ui/windows/RegisterWindows.h"
#include "worldmap/catalogue/MapInfo.h"
#include "worldmap/runtime/MapMgr.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class PlayWindowFixture : public EngineFixture
{
protected:
    PlayWindowFixture()
        : platform(std::make_unique<HeadlessPlatform>(Options())),
          render(engine.AddSystem<RenderSystem>(FramePhase::Render)), records(store), world(engine, store)
    {
        UISystem::Install(engine, render);
        MapMgr::DestroyInstance();
        UIFrameworkComponents::Register(ComponentRegistry::Shared());
        RegisterWindowComponents(ComponentRegistry::Shared());
        RegisterPlayMapComponents(ComponentRegistry::Shared());
        LoadEnglishTexts();

        Node* cameraNode = engine.GetScene().CreateNode("Main Camera");
        camera = cameraNode->AddComponent<Camera>();
        camera->isMainCamera = true;
        camera->backgroundColor = {0.55f, 0.78f, 0.86f, 1};

        mgr = engine.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
        mgr->Init();
        mgr->LoadRecord(records);
        mgr->GameUserData()->GetEconomyReocrd().PaintBucket = 500;
        EconomyMgr::SetSources({[] { return EconomySettings{}; }, [this] { return mgr->GameUserData(); }});
        EconomyMgr::Instance();
    }
    ~PlayWindowFixture() override
    {
        // The world map outlives scenes; the back buttons and pack cards may have made it.
        MapMgr::DestroyInstance();
        EconomyMgr::SetSources({});
        LocalizationMgr::Reset();
    }

    static HeadlessOptions Options()
    {
        HeadlessOptions o;
        o.width = 1080;
        o.height = 1920;
        return o;
    }

    // The English column of the shipped text table.
    static void LoadEnglishTexts()
    {
        std::ifstream in(std::filesystem::path(ISO_SOURCE_DIR) / "content/tables/language.csv");
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line))
        {
            std::stringstream cells(line);
            std::string key, english;
            std::getline(cells, key, ',');
            std::getline(cells, english, ',');
            LocalizationMgr::AddLanguage("c_english", key, english);
        }
        LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    }

    // The packs in this listing order, each with its title key "map_name_<id>" and preview.
    void SetCatalogue(const std::vector<int32_t>& order, const std::vector<int32_t>& described)
    {
        MapInfo* info = mgr->GetMapInfo();
        info->SortMapIDS = order;
        for (int32_t id : described)
            info->AddBigMapInfo(
                {id, "map_name_" + std::to_string(id), "MapPreview_" + std::to_string(id), 12});
    }

    // Draws the frame in software and keeps it under test-output.
    Image Screenshot(const std::string& name)
    {
        SoftwareRenderer renderer;
        renderer.Render(render.GetDrawList());
        const auto out = std::filesystem::path(ISO_BINARY_DIR) / "test-output" / name;
        std::filesystem::create_directories(out.parent_path());
        WritePngFile(renderer.Target(), out.string());
        return renderer.Target();
    }

    UIManager& Manager() { return *UIManager::Instance(); }
    UserData& Player() { return *mgr->GameUserData(); }

    std::unique_ptr<HeadlessPlatform> platform;
    RenderSystem& render;
    // Put back once the world below has taken the scene down; tests install fonts as they need.
    ScopedHook<PlatformServices*> services{&Application::SetServices, platform.get()};
    ScopedHook<std::shared_ptr<FontRasterizer>> fonts{&FontRasterizer::SetCurrent, nullptr};
    KeyValueStore store;
    KeyValueRecordStore records;
    FreshGameWorld world;
    Camera* camera = nullptr;
    GameMgr* mgr = nullptr;
};
