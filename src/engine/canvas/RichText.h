#pragma once
// The colour markup of labels: <color='#0062ff'>...</color>, also written <color=#0062ff> or with double
// quotes, with #RGB, #RGBA, #RRGGBB or #RRGGBBAA, nested freely. A tag counts only when it is well formed and
// has its partner (an opening tag with a later closing tag); anything else, including unknown tags, stray
// brackets and unclosed tags, is shown as the text it is.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct StyledChar {
    char32_t codepoint;
    bool hasColor = false;
    Color color{1.0f};
};

namespace RichText {

// The characters to show with their colours; with richText off, every character as it stands.
std::vector<StyledChar> Parse(std::string_view utf8, bool richText = true);
// A '#' colour as above; false (and out untouched) for anything else.
bool ParseColor(std::u32string_view text, Color& out);

}  // namespace RichText
