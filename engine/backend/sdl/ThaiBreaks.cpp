#include "engine/backend/sdl/ThaiBreaks.h"

// Builds without libthai (the web's) break between clusters only, as without its dictionary.
#ifndef ISO_WITHOUT_LIBTHAI
#include <thai/thbrk.h>
#include <thai/thwbrk.h>
#endif

#include <memory>

namespace
{
#ifndef ISO_WITHOUT_LIBTHAI
struct BreakerDeleter
{
    void operator()(ThBrk* brk) const { th_brk_delete(brk); }
};

// One breaker for the run, loaded with the installed dictionary on first use; none when the
// dictionary is missing, and then Thai breaks between clusters only.
ThBrk* Breaker()
{
    static const std::unique_ptr<ThBrk, BreakerDeleter> breaker(th_brk_new(nullptr));
    return breaker.get();
}
#endif

bool IsMark(char32_t c)
{
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

// Leading vowels are written before the consonant they follow in speech; a line never ends on one.
bool IsLeadingVowel(char32_t c)
{
    return c >= 0x0E40 && c <= 0x0E44;
}

// Without the dictionary: between character clusters (a base with its marks), never after a
// leading vowel nor before a following vowel or the repetition mark.
std::vector<size_t> ClusterBreaks(const std::u32string& run)
{
    std::vector<size_t> breaks;
    for (size_t i = 1; i < run.size(); ++i)
    {
        const char32_t c = run[i];
        if (!IsMark(c) && !IsLeadingVowel(run[i - 1]) && c != 0x0E30 && c != 0x0E32 && c != 0x0E33 &&
            c != 0x0E45 && c != 0x0E46)
            breaks.push_back(i);
    }
    return breaks;
}
} // namespace

bool ThaiBreaks::IsThai(char32_t c)
{
    return c >= 0x0E00 && c <= 0x0E7F;
}

std::vector<size_t> ThaiBreaks::Find(const std::u32string& run)
{
    if (run.size() < 2)
        return {};
#ifdef ISO_WITHOUT_LIBTHAI
    return ClusterBreaks(run);
#else
    ThBrk* breaker = Breaker();
    if (!breaker)
        return ClusterBreaks(run);
    std::wstring wide(run.begin(), run.end());
    std::vector<int> positions(run.size());
    const int n = th_brk_wc_find_breaks(breaker, wide.c_str(), positions.data(), positions.size());
    std::vector<size_t> breaks;
    for (int k = 0; k < n; ++k)
        if (positions[static_cast<size_t>(k)] > 0 &&
            static_cast<size_t>(positions[static_cast<size_t>(k)]) < run.size())
            breaks.push_back(static_cast<size_t>(positions[static_cast<size_t>(k)]));
    return breaks;
#endif
}
