#pragma once
// The one way files and records are encoded: JSON text for player records, msgpack with the
// LZ4 envelope for level packs. Include it only where something is encoded or decoded.
#include "level/codec/LevelDecodeError.h"
#include "level/codec/LevelFormatters.h"
#include "level/codec/Lz4Envelope.h"
#include "level/codec/MsgPackReader.h"
#include "level/codec/MsgPackWriter.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class JsonLib : int
{
    Json = 0,
    MessagePack = 1,
};

class JsonHelper
{
public:
    // Decodes a whole file image; empty input gives none. Throws LevelDecodeError.
    template <HasMessagePackFormatter T>
    static std::unique_ptr<T> ToObjectByMessagePack(std::span<const std::uint8_t> bytes)
    {
        EnsureRegistered();
        if (bytes.empty())
            return nullptr;
        std::vector<std::uint8_t> inflated;
        bool wrapped = Lz4Envelope::Unwrap(bytes, inflated);
        MsgPackReader reader(wrapped ? std::span<const std::uint8_t>(inflated) : bytes, wrapped);
        return MessagePackFormatterOf<T>::type::Deserialize(reader);
    }

    // The file image of an object: its msgpack body, in the envelope when 64 bytes or longer.
    template <HasMessagePackFormatter T>
    static std::vector<std::uint8_t> ToMessagePack(const T* obj)
    {
        return Lz4Envelope::Wrap(ToMessagePackBody(obj));
    }

    template <HasMessagePackFormatter T>
    static std::vector<std::uint8_t> ToMessagePackBody(const T* obj)
    {
        EnsureRegistered();
        MsgPackWriter writer;
        MessagePackFormatterOf<T>::type::Serialize(writer, obj);
        return writer.Take();
    }

    // Empty text gives none. JSON mode throws nlohmann::json::exception or std::invalid_argument
    // on malformed text; msgpack mode throws LevelDecodeError.
    template <typename T>
    static std::unique_ptr<T> ToObject(std::string_view text, JsonLib libType)
    {
        EnsureRegistered();
        if (text.empty())
            return nullptr;
        if (libType == JsonLib::Json)
        {
            auto obj = std::make_unique<T>();
            nlohmann::ordered_json::parse(text).get_to(*obj);
            return obj;
        }
        if constexpr (HasMessagePackFormatter<T>)
        {
            if (libType == JsonLib::MessagePack)
                return ToObjectByMessagePack<T>(
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        }
        return nullptr;
    }

    // A file that cannot be read counts as no text.
    template <typename T>
    static std::unique_ptr<T> ToObjectWithPath(const std::string& path, JsonLib libType)
    {
        std::string text;
        if (!ReadFile(path, text))
            return nullptr;
        return ToObject<T>(text, libType);
    }

    // JSON text of the object; in msgpack mode, its msgpack form shown as JSON.
    template <typename T>
    static std::optional<std::string> ToJson(const T* obj, JsonLib libType)
    {
        EnsureRegistered();
        if (!obj)
            return std::nullopt;
        if (libType == JsonLib::Json)
            return DumpJson(nlohmann::ordered_json(*obj));
        if constexpr (HasMessagePackFormatter<T>)
        {
            if (libType == JsonLib::MessagePack)
                return MessagePackToJson(ToMessagePackBody(obj));
        }
        return std::nullopt;
    }

    // Never throws: a failure is logged and gives false.
    template <typename T>
    static bool ToJsonFile(const T* obj, const std::string& fullFilePath, JsonLib libType)
    {
        if (fullFilePath.empty())
            return false;
        try
        {
            if constexpr (HasMessagePackFormatter<T>)
            {
                if (libType == JsonLib::MessagePack)
                {
                    std::vector<std::uint8_t> bytes = ToMessagePack(obj);
                    if (bytes.empty())
                        return true;
                    return WriteFile(fullFilePath,
                                     {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
                }
            }
            if (libType != JsonLib::Json)
                return true;
            std::optional<std::string> text = ToJson(obj, libType);
            return WriteFile(fullFilePath, text.value_or(""));
        }
        catch (const std::exception& error)
        {
            LogError(error.what());
            return false;
        }
    }

    // JSON text that survives texts holding invalid UTF-8 (replaced, never thrown).
    static std::string DumpJson(const nlohmann::ordered_json& value, int indent = -1);
    // A diagnostic view of a msgpack body as JSON; bytes that do not decode give an error text.
    static std::string MessagePackToJson(std::span<const std::uint8_t> body);
    static bool ReadFile(const std::string& path, std::string& text);
    // Writes the whole file, replacing it; a failure is logged and gives false.
    static bool WriteFile(const std::string& path, std::string_view bytes);

private:
    // Sets up the serializer once per process.
    static void EnsureRegistered();
    static void LogError(const std::string& text);
};
