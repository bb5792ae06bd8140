#pragma once
// The words of the screen that says the game cannot start. They are built into the program in
// every language of the game, because that screen must speak when the text table itself is the
// file that is damaged.
#include "localization/LanguageName.h"

#include <string>
#include <string_view>

struct BootFailureText
{
    std::string_view title;
    // Names the damaged resource at "{0}" and says what to do.
    std::string_view body;
    std::string_view quit;

    // The body with the resource's name in its place.
    std::string Body(const std::string& resource) const;
};

const BootFailureText& BootFailureTextFor(LanguageName language);
