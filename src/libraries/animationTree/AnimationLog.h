#pragma once

#include "platform/core/core.h"

namespace libraries {

/// A time-stamped record of every step of a fight's animations, which the player can copy for support.
class AnimationLog {
public:
    /// Appends one line: the time since the last `clear`, then the values (texts and numbers) joined by blanks.
    template <class... Values>
    static void add(const Values&... values) {
        addLine(text::join({asText(values)...}, " "));
    }

    static void clear();
    static std::string toString(std::string_view separator = "\n");
    static bool hasContent();

private:
    static std::string asText(std::string_view value) { return std::string(value); }
    static std::string asText(double value) { return numbers::toText(value); }
    static void addLine(const std::string& line);
};

}  // namespace libraries
