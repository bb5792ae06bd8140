#pragma once
// A fresh, empty folder under the temporary folder that belongs to this test alone, removed with
// everything in it when it goes. Its name is made unique by the system (mkdtemp), so two suites
// run at once on one machine, or two tests of one binary run side by side by ctest -j, never
// write into or delete each other's files.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class ScratchDir
{
public:
    // `name` only tells the folders apart when one looks at them; it may not contain '/'.
    explicit ScratchDir(const std::string& name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("iso_" + name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder " + pattern);
        path_ = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
    std::string String() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
