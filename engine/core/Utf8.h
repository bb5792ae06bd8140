#pragma once
// UTF-8 validity, shared by everything that must refuse or mend texts it did not write.
#include <cstddef>
#include <string_view>

// Length of the well-formed UTF-8 sequence starting at text[i] (1 for ASCII), or 0 when the
// bytes there are not one: stray continuation bytes, overlong forms, surrogates, code points
// above U+10FFFF and sequences cut short.
size_t Utf8SequenceLength(std::string_view text, size_t i);

bool IsValidUtf8(std::string_view text);
