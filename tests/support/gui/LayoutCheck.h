#pragma once

// Finds what a player would see as a broken layout on whatever the stage shows: a text that runs out of its control,
// of the pill or the tab that its list item draws beneath it or of the frame of its callout, or is cut off; two sibling
// controls that lie over one another, two cards of one kind that hide each other's edges, and a control over a mark of
// the map that no scroll uncovers, or over the player's marker or a place next to it where the map rests; a bundle key
// or a missing texture shown instead of content; anything drawn beyond the stage's edges; what a popup's footer shows
// on the popup's frame, a price tag on the rim of its card's frame, and a drop-down's row on the rim of its list's
// background; a fight's floating text left over a screen after the fight's; and what a list's tile draws out of it.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kernel/log/LogVO.h"
#include "platform/core/core.h"
#include "platform/display/Geometry.h"

namespace display {
class DisplayObject;
class Stage;
}  // namespace display

namespace support {

enum class LayoutFaultKind {
    TextOverflow,
    TextCutOff,
    Overlap,
    RawKey,
    MissingText,
    MissingTexture,
    OffStage,
    OnBorder,
    LeftOver,
    OutOfTile
};

std::string_view nameOf(LayoutFaultKind kind);

struct LayoutFault {
    LayoutFaultKind kind;
    /// The control, as the path of classes and names from its screen or popup down, with the text that it shows.
    std::string control;
    std::string detail;

    bool operator==(const LayoutFault& other) const { return kind == other.kind && control == other.control; }
    bool operator<(const LayoutFault& other) const {
        return kind != other.kind ? kind < other.kind : control < other.control;
    }
};

/// Every text key of the built bundles, and every text that some language gives for one. A text on the screen that
/// is a key and no bundle's text is a key shown in place of its text.
class BundleKeys {
public:
    /// Reads the bundles of every locale of the built content.
    BundleKeys();

    bool isRawKey(const std::string& text) const { return keys_.contains(text) && !texts_.contains(text); }

private:
    std::set<std::string> keys_;
    std::set<std::string> texts_;
};

/// Where the object puts ink on the stage, in stage coordinates: the letters of a text rather than its box, the part
/// of a picture that its texture fills, and for a group all that its visible children draw. Nothing when it shows
/// nothing.
std::optional<display::Rect> inkOf(const display::DisplayObject& object);

/// The object's screen or popup, then the last named or meaningful steps down to it, as a fault names a control.
std::string controlPath(const display::DisplayObject& object);

/// Walks the visible display list and returns its faults, each control once.
std::vector<LayoutFault> findLayoutFaults(display::Stage& stage, const BundleKeys& keys);

/// Collects the textures and texts that the game asked for and did not have, from its construction until `take`.
class ContentWatch {
public:
    ContentWatch();
    ~ContentWatch();
    ContentWatch(const ContentWatch&) = delete;
    ContentWatch& operator=(const ContentWatch&) = delete;

    /// What went missing since the last call.
    std::vector<LayoutFault> take();

private:
    std::vector<LayoutFault> missing_;
    Callback<std::string> onTextureMissing_;
    Callback<kernel::LogVO> onRecord_;
};

/// One fault a line, for a test's failure message.
std::string describe(const std::vector<LayoutFault>& faults);

}  // namespace support
