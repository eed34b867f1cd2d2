#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "kernel/enums/MonsterEnums.h"

// Fixed rules that the configuration files take for granted.

namespace kernel {

struct ConfigUtils {
    /// For two elements' configuration texts: 1 when the source's is the stronger, -1 when it is the weaker, else 0.
    static int getElementalDependency(std::string_view targetElement, std::string_view sourceElement);
};

struct ProductUtils {
    /// The tags within which the shop compares goods per price and marks the best deal.
    static constexpr std::array<std::string_view, 2> CONVERSION_TAGS = {"currency", "bundle"};

    /// The least detail that a request for the products of a tag asks for, where it is more than LOW: a monster
    /// product shows the monster's own file.
    static constexpr std::array<std::pair<std::string_view, ComplexityE>, 1> MIN_TAG_COMPLEXITY = {
        {{"monster", ComplexityE::MEDIUM}}};

    static constexpr ComplexityE minTagComplexity(std::string_view tag) {
        for (const auto& [known, least] : MIN_TAG_COMPLEXITY) {
            if (known == tag) return least;
        }
        return ComplexityE::LOW;
    }
};

/// Flags of a monster in a fight. While one is carried, the check that it names makes no seeded draw.
struct Flag {
    static constexpr auto DISABLE_CRIT = "Flag::DISABLE_CRIT";
    static constexpr auto DISABLE_DODGE = "Flag::DISABLE_DODGE";
};

}  // namespace kernel
