#pragma once

#include <ostream>

namespace support {

/// Where a journey plays: a window of a phone's proportions, named by its shape, and the device's language.
struct Place {
    const char* name;
    int width;
    int height;
    const char* language;
};

/// "4x3 in de-DE", where the test runner would show the bytes.
inline void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name << " in " << place.language;
}

}  // namespace support
