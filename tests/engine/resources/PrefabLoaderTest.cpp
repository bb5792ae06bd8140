/*
 * Exercises the loader that turns JSON text into a tree of nodes with components, using two
 * component types registered just for these tests. The fixture writes prefab files under a
 * temporary root, the loader finds them by resource name and builds them through the registry, and
 * a log sink collects the errors on the way. Load answers a failure with null and a reason in
 * LastError, whereas Parse throws PrefabError for the same text. The last test goes through the
 * process-wide Resources instead of the fixture's own loader.
 */
#include "engine/resources/PrefabLoader.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/resources/PrefabError.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct Picture : ComponentOf<Picture>
{
    Color color;
};

struct PressButton : ComponentOf<PressButton>
{
    Picture* target = nullptr;
    // Points a cloned button at the cloned picture; the first test checks that a copy's target
    // lies inside the copy.
    void RemapReferences(const CloneMap& map) override { map.RemapInPlace(target); }
};

void Register(ComponentRegistry& registry)
{
    registry.Register<Picture>("Picture",
                               [](Picture& p, const nlohmann::json& f)
                               {
                                   // A colour that is not an array, such as the string "red",
                                   // makes the JSON library throw on the numeric index. The "bad
                                   // field" case below relies on that exception.
                                   if (f.contains("color"))
                                       p.color = {f["color"][0].get<float>(), f["color"][1].get<float>(),
                                                  f["color"][2].get<float>(), f["color"][3].get<float>()};
                               });
    // The plain field reader stays empty because the target is another component. It is resolved
    // in the third callback, whose scope can look up nodes by path: in kPanel the button sits on
    // the root and its picture two levels further down.
    registry.Register<PressButton>("PressButton", {},
                                   [](PressButton& b, const nlohmann::json& f, const PrefabScope& scope) {
                                       b.target =
                                           &scope.FindComponent<Picture>(f.at("target").get<std::string>());
                                   });
}

// Mixes explicit values with defaults: a two-number position gets z 0, a two-number scale gets z
// 1, and the empty object becomes an active child called "Node".
const char* const kPanel = R"({
  "name": "Panel",
  "position": [1, 2],
  "components": [ { "type": "PressButton", "fields": { "target": "Bg/Icon" } } ],
  "children": [
    { "name": "Bg", "active": false, "scale": [2, 3],
      "children": [ { "name": "Icon", "rotation": [0, 0, 90],
                      "components": [ { "type": "Picture", "enabled": false, "fields": { "color": [1, 0.5, 0, 1] } } ] } ] },
    { }
  ]
})";

class PrefabLoaderTest : public ::testing::Test
{
protected:
    PrefabLoaderTest() : folder(MakeRoot()), loader(folder, registry)
    {
        Register(registry);
        Write("UIPrefabs/Panel.json", kPanel);
        // The sink captures this fixture, so it may stay installed only as long as the fixture
        // lives. Levels below Error are dropped, which lets tests demand an empty list.
        previousSink = Log::SetSink(
            [this](LogLevel level, std::string_view text)
            {
                if (level == LogLevel::Error)
                    errors.emplace_back(text);
            });
    }
    ~PrefabLoaderTest() override
    {
        // Goes first, so that nothing logged later can reach the errors list of a dead fixture.
        Log::SetSink(previousSink);
        fs::remove_all(folder.Root());
    }
    static fs::path MakeRoot()
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/prefabs-XXXXXX";
        return mkdtemp(pattern);
    }
    void Write(const std::string& name, const std::string& text) const
    {
        fs::create_directories((folder.Root() / name).parent_path());
        std::ofstream(folder.Root() / name, std::ios::binary) << text;
    }

    // Members are initialised in this order, and the loader is built from the other two, so it
    // must stay below them.
    ComponentRegistry registry;
    ResourceFolder folder;
    PrefabLoader loader;
    std::vector<std::string> errors;
    Log::Sink previousSink;
};

TEST_F(PrefabLoaderTest, BuildsTheTreeAndResolvesReferencesByPath)
{
    const Node* panel = loader.Load("UIPrefabs/Panel");
    ASSERT_NE(panel, nullptr) << loader.LastError();
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->LocalPosition(), Vec3(1, 2, 0));
    ASSERT_EQ(panel->ChildCount(), 2u);
    const Node* bg = panel->Child(0);
    EXPECT_FALSE(bg->ActiveSelf());
    EXPECT_EQ(bg->LocalScale(), Vec3(2, 3, 1));
    EXPECT_EQ(panel->Child(1)->Name(), "Node");

    Node* icon = panel->Find("Bg/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->LocalEulerAngles(), Vec3(0, 0, 90));
    auto* picture = icon->GetComponent<Picture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->Enabled());
    EXPECT_FLOAT_EQ(picture->color.g, 0.5f);
    EXPECT_EQ(panel->GetComponent<PressButton>()->target, picture);

    // Cached: the same template every time; copies point into themselves.
    EXPECT_EQ(loader.Load("UIPrefabs/Panel"), panel);
    // The clone is held separately because the template belongs to the loader's cache and is
    // handed to every later caller.
    std::unique_ptr<Node> copy = CloneTree(*panel);
    EXPECT_EQ(copy->GetComponent<PressButton>()->target, copy->Find("Bg/Icon")->GetComponent<Picture>());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefabLoaderTest, RootNameDefaultsToTheResourceName)
{
    // The root has no name, so it takes the last part of the resource name, "Map". The file also
    // shows that a prefab need not end in .json.
    Write("Level/MapPrefab/Map.prefab", R"({ "children": [ { "name": "Grid" } ] })");
    const Node* map = loader.Load("Level/MapPrefab/Map");
    ASSERT_NE(map, nullptr) << loader.LastError();
    EXPECT_EQ(map->Name(), "Map");
    EXPECT_NE(map->Find("Grid"), nullptr);
}

TEST_F(PrefabLoaderTest, BrokenPrefabsGiveAnErrorNamingFileAndPlace)
{
    std::string deep;
    // Both loops run kMaxDepth + 1 times, which nests one object more than the limit: 65 objects
    // for a limit of 64. The expected message below spells out 64, so it has to change together
    // with the constant.
    for (int i = 0; i <= PrefabLoader::kMaxDepth; ++i)
        deep += R"({"children": [)";
    for (int i = 0; i <= PrefabLoader::kMaxDepth; ++i)
        deep += "]}";

    struct Case
    {
        const char* label;
        std::string text;
        const char* expected;
    };
    // Unnamed roots are called "Bad" after the file, which is why the misspelt member is reported
    // at "Bad/B".
    const Case cases[] = {
        {"json", R"({"name": "A", )", "not valid JSON"},
        {"top level", "[1, 2]", "a node must be a JSON object"},
        {"unknown type", R"({"components": [{"type": "Buton"}]})",
         "component \"Buton\": unknown component type"},
        {"misspelt member", R"({"children": [{"name": "B", "chidren": []}]})",
         "node \"Bad/B\": unknown member \"chidren\""},
        {"bad vector", R"({"position": [1, "2"]})", "\"position\" must be an array of 2 or 3 numbers"},
        {"bad field", R"({"components": [{"type": "Picture", "fields": {"color": "red"}}]})",
         "component \"Picture\": bad fields"},
        {"missing reference", R"({"components": [{"type": "PressButton", "fields": {"target": "Bg/Nope"}}]})",
         "no node at path \"Bg/Nope\""},
        {"reference without component", R"({"children": [{"name": "Bg"}],
            "components": [{"type": "PressButton", "fields": {"target": "Bg"}}]})",
         "node \"Bg\" has no Picture component"},
        {"too deep", deep, "nested deeper than 64"},
    };
    for (const Case& c : cases)
    {
        errors.clear();
        Write("Broken/Bad.json", c.text);
        // Each case overwrites the same file, so the loader must forget that name or it could
        // answer from an earlier load.
        loader.Clear();
        EXPECT_EQ(loader.Load("Broken/Bad"), nullptr) << c.label;
        // Exactly one error per broken prefab; it must carry the resource name, the file name and
        // the fault.
        ASSERT_EQ(errors.size(), 1u) << c.label;
        EXPECT_NE(errors[0].find("Broken/Bad ("), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << c.label << ": " << errors[0];
        EXPECT_THROW(loader.Parse(c.text, "inline", "Bad"), PrefabError) << c.label;
    }
}

// Absence is treated apart from damage: Load still returns null and fills LastError, but nothing
// is logged as an error.
TEST_F(PrefabLoaderTest, MissingPrefabIsQuietlyAbsent)
{
    EXPECT_EQ(loader.Load("UIPrefabs/Nothing"), nullptr);
    EXPECT_NE(loader.LastError().find("not found"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefabLoaderTest, SharedResourcesUseTheSharedRegistry)
{
    // Resources builds its prefabs from the shared registry, so the types registered by the
    // fixture's constructor do not help here.
    Register(ComponentRegistry::Shared());
    Resources::SetRoot(folder.Root());
    const Node* panel = Resources::LoadPrefab("UIPrefabs/Panel");
    ASSERT_NE(panel, nullptr) << Resources::Prefabs().LastError();
    EXPECT_NE(panel->GetComponent<PressButton>()->target, nullptr);
    EXPECT_EQ(Resources::List("UIPrefabs"), std::vector<std::string>{"UIPrefabs/Panel"});
    // The fixture is about to delete its folder, so the shared root must not go on pointing there.
    Resources::SetRoot(ISO_RESOURCES_DIR);
}
} // namespace
