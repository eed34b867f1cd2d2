#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/core.h"

namespace gpu {

/// Holds the pixels of the content's pages that are decoded at one time, on the GPU or on their way to it, to one
/// budget, so that no content, however many or large its pages, takes the game's memory past it. A page asks for room
/// before it decodes. Past the budget, the pages that can be decoded again from their files and were not drawn since
/// the last frame began are let go, those drawn least lately first; a page that still finds no room stays undecoded.
class PageBudget {
public:
    /// Far above what the content's costliest screen holds at once, about 150 MB (docs/performance.md), and less than
    /// a phone's share of memory for the game.
    static constexpr std::size_t BYTES = std::size_t{256} << 20;

    /// Room for `bytes` of a page's pixels, which it holds until it is let go or released; a page that asks again
    /// holds the new amount instead. `letGo` frees the pixels of a page that can decode them again, and leaves the
    /// page holding none. False where no room can be made, and the page then holds none.
    static bool reserve(Object& page, std::size_t bytes, const Callback<>& letGo = {});
    /// Whether that many more bytes fit without letting any page go.
    static bool fits(std::size_t bytes);
    /// The page is drawn in the current frame, which no page is let go for.
    static void use(Object& page);
    static void release(Object& page);
    /// A frame has been handed to the driver.
    static void endFrame();
    /// What the pages hold together.
    static std::size_t held();
    /// A smaller budget, for tests, until the static holders are forgotten.
    static void limitTo(std::size_t bytes);
};

}  // namespace gpu
