#pragma once
// Thai runs words together without spaces; a line may only break between words, which
// libthai's dictionary finds.
#include <string>
#include <vector>

namespace ThaiBreaks
{
// Offsets inside `run` (Thai characters only) where a line may break, in increasing order,
// neither 0 nor its length.
std::vector<size_t> Find(const std::u32string& run);
// Whether the character belongs to the Thai block.
bool IsThai(char32_t c);
} // namespace ThaiBreaks
