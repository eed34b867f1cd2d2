#pragma once

#include <ostream>
#include <string>

namespace support {

/// Where a journey plays: a window of a phone's proportions, named by its shape, and the device's language.
struct Place {
    const char* name;
    int width;
    int height;
    const char* language;
};

/// The three shapes in German and in Greek, whose words are among the longest, where a frame's prices are looked at.
inline constexpr Place SHAPES_IN_GERMAN_AND_GREEK[] = {{"16x9", 480, 270, "de-DE"}, {"4x3", 360, 270, "de-DE"},
                                                       {"20x9", 600, 270, "de-DE"}, {"16x9", 480, 270, "el-GR"},
                                                       {"4x3", 360, 270, "el-GR"},  {"20x9", 600, 270, "el-GR"}};

/// "4x3_de", a test case's name for the place.
inline std::string caseNameOf(const Place& place) {
    return std::string(place.name) + "_" + std::string(place.language).substr(0, 2);
}

/// "4x3 in de-DE", where the test runner would show the bytes.
inline void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name << " in " << place.language;
}

}  // namespace support
