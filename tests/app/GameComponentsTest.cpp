/*
 * Clones a small prefab for each row of the four case tables and checks that the clone shows the
 * same field values as its template. A row's JSON is parsed into a node, its optional set step
 * fills what the JSON leaves out, and its show step lists the fields of a fresh component, the
 * template and the clone. A last pass over the registry's type names fails for a type that has no
 * row.
 */
#include "app/GameComponents.h"
#include "CopyCase.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PrefabLoader.h"
#include "engine/resources/ResourceFolder.h"
#include "support/EngineFixture.h"
#include "tutorial/TutorialComponents.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
std::vector<CopyCase> AllRows()
{
    std::vector<CopyCase> rows;
    for (auto part : {InterfaceCopyCases, WindowCopyCases, TileWorldCopyCases, TutorialCopyCases})
        for (CopyCase& row : part())
            rows.push_back(std::move(row));
    return rows;
}

class ComponentCopyTest : public EngineFixture
{
protected:
    ComponentCopyTest()
    {
        // The registry is shared, and both calls must come before the test body, which uses it to
        // parse, to create components and to list type names.
        RegisterGameComponents();
        TutorialComponents::Register();
    }
    static std::string PrefabText(const CopyCase& row)
    {
        // The target nodes go in as children so that names used in a row's fields refer to
        // something inside the same tree.
        return R"({"name": "Copied", "components": [{"type": ")" + row.type +
               R"(", "enabled": false, "fields": )" + row.fields + "}], \"children\": " + kCopyTargets + "}";
    }
};
} // namespace

// What Instantiate copies (before the scene wakes the copy) carries every field of the template,
// with the references pointing into the copy.
TEST_F(ComponentCopyTest, EveryRegisteredTypeCopiesEveryField)
{
    const ComponentRegistry& registry = ComponentRegistry::Shared();
    ResourceFolder folder;
    PrefabLoader loader(folder, registry);
    std::set<std::string> covered;
    for (const CopyCase& row : AllRows())
    {
        SCOPED_TRACE(row.type);
        covered.insert(row.type);
        std::unique_ptr<Node> original = loader.Parse(PrefabText(row), row.type + ".json");
        ASSERT_NE(original, nullptr);
        if (row.set)
            row.set(*original);
        const std::unique_ptr<Node> copy = CloneTree(*original);
        const FieldList fresh = row.show(*registry.Find(row.type)->create());
        const FieldList want = row.show(**original->Components().begin());
        const FieldList got = row.show(**copy->Components().begin());
        // The loop below indexes the three lists with one i, so their lengths must agree first;
        // ASSERT ends the test where EXPECT would carry on and read past the end.
        ASSERT_EQ(want.size(), fresh.size());
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
        {
            // A field left at its default would pass even when the copy drops it.
            EXPECT_NE(want[i].second, fresh[i].second)
                << want[i].first << " is at its default in the template";
            EXPECT_EQ(got[i].second, want[i].second) << want[i].first;
        }
    }
    for (const std::string& name : registry.TypeNames())
        EXPECT_TRUE(covered.contains(name)) << name << " is registered but has no row here";
}
