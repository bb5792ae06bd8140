#pragma once
// The quoted includes between the library folders of a source tree. Every folder under engine/
// or src/ that has a CMakeLists.txt is one library, and a file belongs to the nearest such
// folder above it. An include is resolved the way the compilers see it (the including file's
// folder, the repository root, then src/), so that a game header reached by any spelling counts.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

class IncludeGraph
{
public:
    // Reads every .h and .cpp under root/engine and root/src.
    static IncludeGraph Scan(const std::filesystem::path& root);

    // One line per include of a game file from an engine file: "engine/x/A.h:3 includes "y/B.h"".
    std::vector<std::string> EngineIncludesOfGame() const;
    // One line per cycle of library folders that reach each other through includes, naming one
    // include for each step: "src/a -> src/b (src/a/A.h:2 includes "b/B.h") -> src/a (...)".
    std::vector<std::string> Cycles() const;

private:
    using Folder = std::string;
    // The first include seen from one folder into another, for the messages.
    std::map<Folder, std::map<Folder, std::string>> edges_;
    std::set<Folder> folders_;
    std::vector<std::string> engineIncludesOfGame_;

    void ScanFile(const std::filesystem::path& root, const std::filesystem::path& file);
    Folder Owner(const std::filesystem::path& relative) const;
    std::vector<std::set<Folder>> StronglyConnected() const;
    std::string DescribeCycle(const std::set<Folder>& component) const;
};
