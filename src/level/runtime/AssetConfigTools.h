#pragma once
// The asset-bundle list: one "path | bundle" pair per line.
#include <optional>
#include <string>
#include <vector>

struct AssetConfig
{
    std::string pathInResources;
    std::string bundleName;
};

class AssetConfigTools
{
public:
    // None when the resource "Config/build_info_temp" is missing.
    static std::optional<std::vector<AssetConfig>> LoadAssetBundleConfig();
    // None for empty text; a line without a bundle name throws std::invalid_argument.
    static std::optional<std::vector<AssetConfig>> ParseConfig(const std::string& config);
};
