#pragma once
// The parts of C++20 that the web toolchain's older libc++ lacks, in the standard's own names,
// so that the code is written once against the standard. The web build includes this header
// in every file (cmake/WebDependencies.cmake); elsewhere it adds nothing.
#include <version>

// emcc defines the old "unix" macro, which is a parameter name here.
#undef unix

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std
{
#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
#endif

namespace compat_detail
{
// As std::from_chars reads a decimal number: no leading blank or plus sign, no hexadecimal
// form, the end of the longest number read, a range error beyond the type.
template <class Real, class Parse>
from_chars_result FromChars(const char* first, const char* last, Real& value, Parse parse)
{
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || !(*digits == '.' || (*digits >= '0' && *digits <= '9') || *digits == 'i' ||
                            *digits == 'I' || *digits == 'n' || *digits == 'N'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    if (const size_t x = text.find_first_of("xX"); x != std::string::npos)
        text.resize(x);
    char* end = nullptr;
    errno = 0;
    const Real parsed = parse(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}
} // namespace compat_detail

inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return compat_detail::FromChars(first, last, value,
                                    [](const char* s, char** e) { return std::strtod(s, e); });
}

inline from_chars_result from_chars(const char* first, const char* last, float& value)
{
    return compat_detail::FromChars(first, last, value,
                                    [](const char* s, char** e) { return std::strtof(s, e); });
}
} // namespace std
#endif
