/*
 * Holds the parts of the JSON and msgpack helper that do not depend on the record type.
 * MessagePackToJson unpacks a body, turns the object tree into JSON through the recursive
 * ObjectToJson and prints it with DumpJson. ReadFile and WriteFile move whole files as raw bytes
 * and report failure by returning false.
 */
#include "level/codec/JsonHelper.h"

#include "engine/core/Log.h"

#include <msgpack.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace
{
nlohmann::ordered_json ObjectToJson(const msgpack::object& object)
{
    switch (object.type)
    {
    case msgpack::type::NIL:
        return nullptr;
    case msgpack::type::BOOLEAN:
        return object.via.boolean;
    case msgpack::type::POSITIVE_INTEGER:
        // Positive and negative integers use separate union members, so the full unsigned and
        // signed 64-bit ranges survive.
        return object.via.u64;
    case msgpack::type::NEGATIVE_INTEGER:
        return object.via.i64;
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
        // msgpack widens a 32-bit float to double, so 0.1 stored as a float shows as
        // 0.10000000149011612.
        return object.via.f64;
    case msgpack::type::STR:
        return std::string(object.via.str.ptr, object.via.str.size);
    case msgpack::type::ARRAY:
    {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (std::uint32_t i = 0; i < object.via.array.size; ++i)
            list.push_back(ObjectToJson(object.via.array.ptr[i]));
        return list;
    }
    case msgpack::type::MAP:
    {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        for (std::uint32_t i = 0; i < object.via.map.size; ++i)
        {
            const msgpack::object_kv& entry = object.via.map.ptr[i];
            // JSON keys must be text, so other keys are replaced by their own JSON form: the
            // integer 5 becomes "5". If two keys end up equal, the later value wins.
            std::string key = entry.key.type == msgpack::type::STR
                                  ? std::string(entry.key.via.str.ptr, entry.key.via.str.size)
                                  : ObjectToJson(entry.key).dump();
            map[key] = ObjectToJson(entry.val);
        }
        return map;
    }
    default:
        return "(binary)";
    }
}
} // namespace

void JsonHelper::EnsureRegistered()
{
    static std::once_flag once;
    // The log line is the only work done, on the first call in the process.
    std::call_once(once, [] { Log::Info("执行了注册"); });
}

void JsonHelper::LogError(const std::string& text)
{
    Log::Error(text);
}

std::string JsonHelper::DumpJson(const nlohmann::ordered_json& value, int indent)
{
    // An indent of -1 gives a single line. Characters outside ASCII are written as they are, and
    // invalid UTF-8 becomes the replacement character.
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonHelper::MessagePackToJson(std::span<const std::uint8_t> body)
{
    try
    {
        msgpack::object_handle handle =
            msgpack::unpack(reinterpret_cast<const char*>(body.data()), body.size());
        return DumpJson(ObjectToJson(handle.get()));
    }
    catch (const std::exception& error)
    {
        return DumpJson(std::string("(not msgpack: ") + error.what() + ")");
    }
}

bool JsonHelper::ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    // For an empty file this sets the fail state of content, not of in, so the call still succeeds
    // with empty text.
    content << in.rdbuf();
    if (in.bad())
        return false;
    text = std::move(content).str();
    return true;
}

bool JsonHelper::WriteFile(const std::string& path, std::string_view bytes)
{
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out before the state is tested, so a late write error is noticed
        // too. The enclosing block then closes the file before the rename.
        out.flush();
        if (!out)
        {
            Log::Error("cannot write " + path);
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        Log::Error("cannot write " + path + ": " + error.message());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
