#pragma once
// The unqualified name of a type, taken from the compiler's function signature, so that
// singletons can name their nodes after their type without a hand-written string.
#include <string>
#include <string_view>

template <typename T>
constexpr std::string_view TypeNameOf()
{
    std::string_view s = __PRETTY_FUNCTION__;
    // gcc: "... [with T = Foo; std::string_view = ...]", clang: "... [T = Foo]"
    size_t start = s.find("T = ") + 4;
    size_t end = s.find_first_of(";]", start);
    std::string_view name = s.substr(start, end - start);
    size_t colon = name.rfind("::");
    if (colon != std::string_view::npos && name.find('<') == std::string_view::npos)
        name = name.substr(colon + 2);
    return name;
}
