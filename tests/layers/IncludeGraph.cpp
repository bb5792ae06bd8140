/*
 * Scans a source tree for quoted includes and reduces them to a graph between library folders.
 * Scan first collects the library folders and source files, then ScanFile resolves each include
 * and assigns both ends to their owning folders. That fills edges_ and the list of engine-to-game
 * includes, which the const queries read afterwards. Cycles groups folders that can reach each
 * other and has DescribeCycle write one loop for each group.
 */
#include "layers/IncludeGraph.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <regex>

namespace fs = std::filesystem;

namespace
{
const char* const kTrees[] = {"engine", "src"};

bool IsSource(const fs::path& file)
{
    return file.extension() == ".h" || file.extension() == ".cpp";
}

// The slash is part of the match, so a folder whose name merely starts with the same letters, such
// as "engineering/x", does not count.
bool IsEngine(const std::string& folder)
{
    return folder.rfind("engine/", 0) == 0;
}

// Where the compilers would find `target` included from `file`, relative to `root`; empty when
// the include is not one of the tree's files (a system or generated header).
fs::path Resolve(const fs::path& root, const fs::path& file, const std::string& target)
{
    for (const fs::path& candidate : {file.parent_path() / target, root / target, root / "src" / target})
    {
        // With an error code, a candidate that cannot be examined counts as absent and the next
        // one is tried, where the plain overload could throw.
        std::error_code error;
        if (!fs::is_regular_file(candidate, error))
            continue;
        // Normalising first folds the ".." steps away: "../../src/shell/base/Hub.h" included from
        // engine/render becomes src/shell/base/Hub.h, whose owner can then be looked up by its
        // folders. A result that still begins with ".." lies outside the root and is passed over.
        fs::path relative = candidate.lexically_normal().lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..")
            return relative;
    }
    return {};
}
} // namespace

IncludeGraph IncludeGraph::Scan(const fs::path& root)
{
    IncludeGraph graph;
    std::vector<fs::path> files;
    for (const char* tree : kTrees)
    {
        // Either tree may be missing; iterating a folder that does not exist would throw.
        if (!fs::is_directory(root / tree))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / tree))
        {
            if (entry.path().filename() == "CMakeLists.txt")
                graph.folders_.insert(entry.path().parent_path().lexically_relative(root).generic_string());
            else if (entry.is_regular_file() && IsSource(entry.path()))
                files.push_back(entry.path());
        }
    }
    // Directory iteration has no guaranteed order. Sorting fixes which include is met first, and
    // so which one edges_ keeps for the messages.
    std::sort(files.begin(), files.end());
    // This must wait until both trees have been walked. Owner picks the nearest library folder,
    // and a CMakeLists.txt found later could lie nearer to a file than the ones known so far.
    for (const fs::path& file : files)
        graph.ScanFile(root, file);
    return graph;
}

void IncludeGraph::ScanFile(const fs::path& root, const fs::path& file)
{
    // Spaces around the # are allowed, and angle-bracket includes do not match. Lines are matched
    // one by one without evaluating conditions, so an include inside an #if counts as well.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    const fs::path relative = file.lexically_relative(root);
    const Folder from = Owner(relative);
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        std::smatch match;
        if (from.empty() || !std::regex_search(line, match, include))
            continue;
        const Folder to = Owner(Resolve(root, file, match[1].str()));
        // An include that resolves to nothing, or to a file in no library, has no owner. Dropping
        // includes within one folder means edges_ holds no edge from a folder to itself, which
        // Cycles relies on.
        if (to.empty() || to == from)
            continue;
        std::string where =
            relative.generic_string() + ":" + std::to_string(number) + " includes \"" + match[1].str() + "\"";
        if (IsEngine(from) && !IsEngine(to))
            engineIncludesOfGame_.push_back(where);
        // emplace leaves an existing entry alone, so the first include between two folders is the
        // one kept. The engine list above takes its copy before the string is moved and gets every
        // offending line.
        edges_[from].emplace(to, std::move(where));
    }
}

// Climbs from the file's folder until it meets a library: src/ui/windows/sub/Panel.cpp tries
// src/ui/windows/sub, then finds src/ui/windows. The path must be relative, since the parent of
// "/" is "/" and the climb would not end. An empty path gives an empty owner.
IncludeGraph::Folder IncludeGraph::Owner(const fs::path& relative) const
{
    for (fs::path folder = relative.parent_path(); !folder.empty(); folder = folder.parent_path())
        if (folders_.count(folder.generic_string()))
            return folder.generic_string();
    return {};
}

std::vector<std::string> IncludeGraph::EngineIncludesOfGame() const
{
    return engineIncludesOfGame_;
}

std::vector<std::string> IncludeGraph::Cycles() const
{
    std::vector<std::string> cycles;
    // A group of one is no cycle, because self-edges were dropped. Several loops through the same
    // folders form one group and give one line.
    for (const std::set<Folder>& component : StronglyConnected())
        if (component.size() > 1)
            cycles.push_back(DescribeCycle(component));
    return cycles;
}

// Tarjan's algorithm; the tree has a few dozen folders, so recursion stays shallow.
std::vector<std::set<IncludeGraph::Folder>> IncludeGraph::StronglyConnected() const
{
    std::map<Folder, int> index, low;
    std::vector<Folder> stack;
    std::set<Folder> onStack;
    std::vector<std::set<Folder>> components;
    std::function<void(const Folder&)> visit = [&](const Folder& folder)
    {
        // The right side is evaluated before index[folder] inserts its entry, so the first folder
        // gets number 0, the next 1, and so on. low is the smallest number known to be reachable
        // within the open group.
        index[folder] = low[folder] = static_cast<int>(index.size());
        stack.push_back(folder);
        onStack.insert(folder);
        // A folder that includes no other library has no key in edges_, so it is looked up with
        // find.
        if (auto it = edges_.find(folder); it != edges_.end())
            for (const auto& [next, where] : it->second)
            {
                if (!index.count(next))
                {
                    visit(next);
                    low[folder] = std::min(low[folder], low[next]);
                }
                else if (onStack.count(next))
                    low[folder] = std::min(low[folder], index[next]);
            }
        // An earlier folder on the stack is reachable from here, so this one stays there until
        // that folder closes the group. With engine/core as 0 and engine/render as 1 including
        // each other, render ends with low 0 and core pops both.
        if (low[folder] != index[folder])
            return;
        std::set<Folder> component;
        Folder member;
        do
        {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.insert(member);
        } while (member != folder);
        components.push_back(std::move(component));
    };
    for (const auto& [folder, targets] : edges_)
        if (!index.count(folder))
            visit(folder);
    return components;
}

// The shortest way from the component's first folder back to itself, one include per step.
std::string IncludeGraph::DescribeCycle(const std::set<Folder>& component) const
{
    const Folder& start = *component.begin();
    std::map<Folder, Folder> cameFrom;
    std::deque<Folder> queue{start};
    // start is not put into cameFrom beforehand. Its appearance there means that the search has
    // come back round to it, which is the end condition.
    while (!queue.empty() && !cameFrom.count(start))
    {
        Folder folder = queue.front();
        queue.pop_front();
        for (const auto& [next, where] : edges_.at(folder))
            if (component.count(next) && !cameFrom.count(next))
            {
                cameFrom[next] = folder;
                queue.push_back(next);
            }
    }
    std::vector<Folder> path{start};
    // Follows the links backwards, so the middle comes out reversed. For painting -> windows ->
    // base -> painting the path is first painting, base, windows, painting, and the reverse below
    // swaps only the two in between.
    for (Folder step = cameFrom.at(start); step != start; step = cameFrom.at(step))
        path.push_back(step);
    path.push_back(start);
    std::reverse(path.begin() + 1, path.end() - 1);
    std::string text = start;
    for (size_t i = 1; i < path.size(); ++i)
        text += " -> " + path[i] + " (" + edges_.at(path[i - 1]).at(path[i]) + ")";
    return text;
}
