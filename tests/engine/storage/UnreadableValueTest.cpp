// Rows whose value is not of the kind the store writes: a type byte flipped on the disk, which
// SQLite's own checks do not see, or a text that is not UTF-8.
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Changes the file through a connection of its own, after the store that wrote it has closed. The
// error text is read before closing because it belongs to the connection.
void Execute(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);
}
} // namespace

TEST(UnreadableValueTest, AValueOfAnotherKindIsReportedWithItsBytesUntilReplaced)
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/kvunreadable-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    std::vector<std::string> errors;
    // The sink captures the local `errors` by reference, so the previous one has to be put back
    // before the test returns.
    Log::Sink previous = Log::SetSink(
        [&](LogLevel level, std::string_view text)
        {
            if (level == LogLevel::Error)
                errors.emplace_back(text);
        });
    {
        KeyValueStore store(dir);
        store.SetText("blob", R"({"PaintBucket":12})");
        store.SetText("latin1", "x");
        store.SetInt("number", 5);
        store.SetText("fine", "ok");
        store.Save();
        store.Flush();
    }
    const fs::path file = dir / KeyValueStore::kFileName;
    // The first statement keeps the bytes and changes only their kind. The second stores 7B FF 7D,
    // and FF occurs in no valid UTF-8 text. The third puts a word where an integer belongs; it
    // cannot be converted, so it stays text.
    Execute(file, R"(UPDATE kv SET "text" = CAST("text" AS BLOB) WHERE "key" = 'blob';
                     UPDATE kv SET "text" = CAST(X'7BFF7D' AS TEXT) WHERE "key" = 'latin1';
                     UPDATE kv SET "int" = 'five' WHERE "key" = 'number';)");
    ASSERT_EQ(KeyValueStore::IntegrityCheck(file), "ok") << "the damage is one SQLite does not see";

    KeyValueStore store(dir);
    struct Case
    {
        const char* key;
        const char* bytes;
    };
    for (const Case& c :
         {Case{"blob", R"({"PaintBucket":12})"}, Case{"latin1", "{\xFF}"}, Case{"number", "five"}})
    {
        EXPECT_TRUE(store.HasKey(c.key)) << c.key;
        // An unreadable value reads as empty text while HasKey stays true, so GetUnreadable is
        // what tells it apart from a stored empty text.
        EXPECT_EQ(store.GetText(c.key), "") << c.key;
        EXPECT_EQ(store.GetUnreadable(c.key), std::optional<std::string>(c.bytes)) << c.key;
        bool logged = false;
        for (const std::string& line : errors)
            logged = logged || line.find(std::string("\"") + c.key + "\"") != std::string::npos;
        EXPECT_TRUE(logged) << c.key;
    }
    EXPECT_EQ(store.GetUnreadable("fine"), std::nullopt);
    EXPECT_EQ(store.GetText("fine"), "ok");

    store.SetText("blob", "new");
    store.DeleteKey("latin1");
    // Setting or deleting a key drops its kept bytes; "number", which is not touched, still has
    // them.
    EXPECT_EQ(store.GetUnreadable("blob"), std::nullopt);
    EXPECT_EQ(store.GetUnreadable("latin1"), std::nullopt);
    EXPECT_EQ(store.GetUnreadable("number"), std::optional<std::string>("five"));

    Log::SetSink(previous);
    fs::remove_all(dir);
}
