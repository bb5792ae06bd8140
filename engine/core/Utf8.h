#pragma once
// UTF-8 validity, shared by everything that must refuse or mend texts it did not write.
#include <cstddef>
#include <string>
#include <string_view>

// Length of the well-formed UTF-8 sequence starting at text[i] (1 for ASCII), or 0 when the
// bytes there are not one: stray continuation bytes, overlong forms, surrogates, code points
// above U+10FFFF and sequences cut short.
size_t Utf8SequenceLength(std::string_view text, size_t i);

bool IsValidUtf8(std::string_view text);

// Offset of the first byte that is not part of well-formed UTF-8, or npos when the whole text is.
size_t FirstInvalidUtf8(std::string_view text);

// The text with each byte that is not well-formed UTF-8 replaced by U+FFFD, for consumers that
// accept only valid text (JSON, fonts).
std::string RepairedUtf8(std::string_view text);
