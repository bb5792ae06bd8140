#pragma once
// A boot step that cannot go on because a resource the game needs is missing or damaged: which
// resource, and what is wrong with it.
#include <stdexcept>
#include <string>

class BootError : public std::runtime_error
{
public:
    BootError(std::string resource, std::string detail)
        : std::runtime_error(resource + ": " + detail), resource_(std::move(resource)),
          detail_(std::move(detail))
    {
    }

    // A resource path such as "Config" or "UIPrefabs/UI Root", as the player can report it.
    const std::string& Resource() const { return resource_; }
    const std::string& Detail() const { return detail_; }

private:
    std::string resource_;
    std::string detail_;
};
