#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

/// Lists and large numbers, worded in the player's language.
struct StringUtils {
    /// "a, b and c".
    static std::string buildList(const std::vector<std::string>& elements);

    /// Shortens to one decimal from ten thousand on: "12.3k", "1.3M" in English, "12,3k" and "1,3 mln" in Polish.
    /// The digits take the marks of `formatNumber`.
    static std::string shortenThousand(double input);
    /// Shortens only from a million on, and writes a smaller number whole and grouped: "20,000", "20.000".
    static std::string shortenMillion(double input);

    /// A number as the player's language writes it in running text: "12,345.5" in English, "12.345,5" in German,
    /// "12 345,5" in French, with blanks that do not break the line. For numbers in sentences, labels, balances and
    /// bars; counters, timers and figures that are data keep their plain digits.
    static std::string formatNumber(double value);
    /// A share in percent, in that form and with the language's percent sign: "35%", "35 %", "%35".
    static std::string formatPercent(double value);
    /// The whole number that a preview shows, read back without its sign and the blanks that the language sets beside
    /// it: 66 for "66%", "66 %" or "%66" with the sign "%", 20 for "+20" with "+". Nothing where it shows anything
    /// else.
    static std::optional<unsigned> previewNumber(std::string shown, std::string_view sign);
};

}  // namespace kernel
