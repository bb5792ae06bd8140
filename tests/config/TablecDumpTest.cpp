/*
 * Writes a table with one badly encoded text to a temporary file, runs the built tablec on it
 * through a shell, and checks the exit code, the warning and the JSON in the captured output.
 */
#include "config/TableWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

// A table file written by another exporter, with a text in a local code page: tablec dump shows
// it with replacement marks and names where it is, instead of aborting.
TEST(TablecDump, TextsThatAreNotUtf8AreShownAndNamed)
{
    Table table;
    table.global.emplace_back();
    languageDefine row;
    row.ID = "title";
    // In UTF-8 the byte 0xe9 opens a three-byte sequence, and here nothing follows it.
    row.c_english = "Caf\xe9";
    table.language.push_back(row);
    TableWriter writer;
    writer.WriteTable(table);
    const std::vector<uint8_t> bytes = writer.Finish();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tablec-dump-" + std::to_string(getpid()) + ".bytes");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // tablec opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    // popen reads standard output alone; the redirection brings the warning into the same text.
    const std::string command = std::string(TABLEC_PATH) + " dump " + file.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    // Removed before the checks, as a failing ASSERT leaves the test at once.
    std::filesystem::remove(file);

    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    const std::string warning = "is not valid UTF-8; shown with U+FFFD\n";
    const size_t end = output.find(warning);
    ASSERT_NE(end, std::string::npos) << output;
    // Searching backwards from the warning finds the place named ahead of it. Rows count from 1
    // here, while the JSON list below counts from 0.
    EXPECT_NE(output.rfind("language row 1 column c_english", end), std::string::npos) << output;
    // The JSON starts right after the warning's newline. Without exceptions, text that does not
    // parse gives a discarded value, which the next check reports.
    const nlohmann::json json = nlohmann::json::parse(output.substr(end + warning.size()), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << output;
    EXPECT_EQ(json["language"][0]["c_english"], "Caf\xEF\xBF\xBD");
}
