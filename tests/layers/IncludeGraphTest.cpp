// The layers of the source tree: the engine includes nothing of the game, and no two library
// folders include each other, directly or round a longer loop.
#include "layers/IncludeGraph.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace fs = std::filesystem;
using ::testing::IsEmpty;

namespace
{
// A small tree of library folders, written out for one case.
class Tree
{
public:
    // Each case gets its own scratch folder, named after it, with five libraries in it. Empty
    // CMakeLists.txt files are enough, because the scan looks only at their names.
    explicit Tree(const std::string& name) : scratch_("layers_" + name), root_(scratch_.Path())
    {
        for (const char* folder :
             {"engine/core", "engine/render", "src/shell/base", "src/painting", "src/ui/windows"})
            Write(std::string(folder) + "/CMakeLists.txt", "");
    }
    // Creates the folders on the way, so a case can list files at any depth. The temporary stream
    // is closed when the statement ends, so a following Scan reads the whole text.
    void Write(const std::string& file, const std::string& text)
    {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    IncludeGraph Scan() const { return IncludeGraph::Scan(root_); }

private:
    // Must stay declared before root_, which is initialised from its path; members are built in
    // declaration order.
    const ScratchDir scratch_;
    const fs::path root_;
};

// Both expected lists have to be written in sorted order, because the test sorts the results
// before comparing.
struct TreeCase
{
    const char* name;
    std::map<std::string, std::string> files;
    std::vector<std::string> engineIncludesOfGame;
    std::vector<std::string> cycles;
};

const TreeCase kTreeCases[] = {
    {"layered",
     {{"engine/core/Node.h", ""},
      {"engine/render/Sprite.h",
       "#include \"engine/core/Node.h\"\n#include <vector>\n#include \"gen/Made.h\"\n"},
      {"src/shell/base/Hub.h", "#include \"engine/core/Node.h\"\n"},
      {"src/painting/Mgr.cpp", "#include \"shell/base/Hub.h\"\n#include \"Local.h\"\n"},
      {"src/painting/Local.h", ""},
      {"src/ui/windows/sub/Panel.cpp", "#include \"painting/Local.h\"\n#include \"../Shared.h\"\n"},
      {"src/ui/windows/Shared.h", "#include \"shell/base/Hub.h\"\n"}},
     {},
     {}},
    {"engine_reaches_the_game",
     {{"src/shell/base/Hub.h", ""},
      {"engine/core/Node.h", "#include \"shell/base/Hub.h\"\n"},
      {"engine/render/Sprite.h", "  #  include \"src/shell/base/Hub.h\"\n"},
      {"engine/render/Atlas.cpp", "#include \"../../src/shell/base/Hub.h\"\n"}},
     {"engine/core/Node.h:1 includes \"shell/base/Hub.h\"",
      "engine/render/Atlas.cpp:1 includes \"../../src/shell/base/Hub.h\"",
      "engine/render/Sprite.h:1 includes \"src/shell/base/Hub.h\""},
     {}},
    {"two_folders_include_each_other",
     {{"src/painting/Mgr.h", "\n#include \"ui/windows/Panel.h\"\n"},
      {"src/ui/windows/sub/Panel.h", ""},
      {"src/ui/windows/Panel.h", "#include \"painting/Mgr.h\"\n"}},
     {},
     {"src/painting -> src/ui/windows (src/painting/Mgr.h:2 includes \"ui/windows/Panel.h\") -> "
      "src/painting (src/ui/windows/Panel.h:1 includes \"painting/Mgr.h\")"}},
    {"a_loop_of_three_and_engine_folders",
     {{"engine/core/Node.h", "#include \"engine/render/Sprite.h\"\n"},
      {"engine/render/Sprite.h", "#include \"engine/core/Node.h\"\n"},
      {"src/shell/base/Hub.h", "#include \"painting/Mgr.h\"\n"},
      {"src/painting/Mgr.h", "#include \"ui/windows/Panel.h\"\n"},
      {"src/ui/windows/Panel.h", "#include \"shell/base/Hub.h\"\n"}},
     {},
     {"engine/core -> engine/render (engine/core/Node.h:1 includes \"engine/render/Sprite.h\") -> "
      "engine/core (engine/render/Sprite.h:1 includes \"engine/core/Node.h\")",
      "src/painting -> src/ui/windows (src/painting/Mgr.h:1 includes \"ui/windows/Panel.h\") -> "
      "src/shell/base (src/ui/windows/Panel.h:1 includes \"shell/base/Hub.h\") -> "
      "src/painting (src/shell/base/Hub.h:1 includes \"painting/Mgr.h\")"}},
};
} // namespace

TEST(IncludeGraph, FindsEveryIncludeOfTheGameFromTheEngineAndEveryLoopOfFolders)
{
    for (const TreeCase& c : kTreeCases)
    {
        // Adds the case name to any failure below, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        Tree tree(c.name);
        for (const auto& [file, text] : c.files)
            tree.Write(file, text);
        IncludeGraph graph = tree.Scan();
        std::vector<std::string> engine = graph.EngineIncludesOfGame();
        std::vector<std::string> cycles = graph.Cycles();
        // Sorting keeps the comparison independent of the order in which files are scanned and
        // groups are closed.
        std::sort(engine.begin(), engine.end());
        std::sort(cycles.begin(), cycles.end());
        EXPECT_EQ(engine, c.engineIncludesOfGame);
        EXPECT_EQ(cycles, c.cycles);
    }
}

// Runs on the real tree, and a failure prints the offending include lines. The macro has to name
// the folder that holds engine/ and src/: a root without them gives an empty graph, which would
// satisfy this check as well.
TEST(IncludeGraph, TheEngineIncludesNothingOfTheGame)
{
    EXPECT_THAT(IncludeGraph::Scan(ISO_SOURCE_DIR).EngineIncludesOfGame(), IsEmpty());
}

// A failure prints the whole loop with one include for each step, so any of the listed includes is
// a place to break it.
TEST(IncludeGraph, NoLibraryFoldersIncludeEachOther)
{
    EXPECT_THAT(IncludeGraph::Scan(ISO_SOURCE_DIR).Cycles(), IsEmpty());
}
