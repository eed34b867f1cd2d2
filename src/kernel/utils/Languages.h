#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace kernel {

/// A language that the game speaks, and how it writes a number. The rows come from the content's table of languages
/// (content/game/languages.toml), which the build turns into C++.
struct Language {
    /// The language's code and its country's, as the bundles are named: "de_DE".
    const char* locale;
    std::string_view decimalMark;
    std::string_view groupMark;
    /// Whole parts shorter than this stay ungrouped: Spanish writes 1000 but 10.000.
    std::size_t groupedFrom;

    /// The language's own code, before the "_": "de".
    std::string_view code() const;
};

/// Every language in the table's order, English first.
std::span<const Language> languages();

}  // namespace kernel
