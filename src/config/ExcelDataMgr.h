#pragma once
// Loads the configuration tables once at boot and hands their texts to the localization.
#include "config/Table.h"
#include "config/TableHeaderAnswer.h"
#include "shell/base/Singleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ExcelDataMgr : public Singleton<ExcelDataMgr>
{
public:
    static constexpr const char* ResourceName = "Config";

    // Fetches a resource's bytes by name; none when it is missing.
    using ResourceLoader = std::function<std::optional<std::vector<uint8_t>>(const std::string& name)>;

    void SetResourceLoader(ResourceLoader loader) { loader_ = std::move(loader); }
    // Runs after a good load, before the texts are registered; the shell raises its
    // OnExcelDataLoaded event from here.
    void SetLoadedHook(std::function<void()> hook) { loadedHook_ = std::move(hook); }

    // Loads the resource "Config" through the loader. A missing resource throws TableError; a
    // body that cannot be read throws TableReadError and leaves the tables empty.
    TableHeaderAnswer InitData();
    TableHeaderAnswer InitData(const std::vector<uint8_t>& bytes, const std::string& source = ResourceName);

    // Registers every text of the language rows with the localization.
    void ProcessLanguage();

    Table& Config() { return config; }
    const Table& Config() const { return config; }

private:
    Table config;
    ResourceLoader loader_;
    std::function<void()> loadedHook_;
};
