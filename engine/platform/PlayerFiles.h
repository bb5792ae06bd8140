#pragma once
// Where a desktop keeps the files the player asks for (shared pictures): the "isopaint" folder in
// their pictures folder, $XDG_PICTURES_DIR/isopaint, else ~/Pictures/isopaint.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class PlayerFiles
{
public:
    // Empty when neither XDG_PICTURES_DIR nor HOME is set.
    static std::filesystem::path PicturesFolder();
    // Writes `bytes` as `name` in PicturesFolder(), creating it, replacing a file of that name
    // whole (never half-written). The path written, or empty with `error` set.
    static std::string Save(const std::string& name, const std::vector<std::uint8_t>& bytes,
                            std::string& error);
};
