#pragma once

#include "platform/display/Stage.h"
#include "support/display.h"

namespace support {

/// A started stage, with the game's fonts, that advances with the simulation's frames. The window takes its size.
/// No GPU context exists until a frame is asked for. Make it a member of a `Fixture`.
class OffscreenStage {
public:
    /// By default a phone's stage in a window of about 1280 x 720.
    explicit OffscreenStage(double width = 446, double height = 250, double contentScale = 2.88);
    ~OffscreenStage();

    display::Stage& operator*() const { return *stage_; }
    display::Stage* operator->() const { return stage_; }

    /// Lays out and draws the stage over a plain background (0xRRGGBB), without time passing.
    gpu::Bitmap render(std::uint32_t background = 0x000000);
    /// Saves a frame as `build/<preset>/screenshots/<name>.png`.
    void screenshot(const std::string& name) { saveScreenshot(render(), name); }

    /// Made on demand, also after the last one was disposed.
    gpu::Context& context();

private:
    Ref<display::Stage> stage_;
    Ref<gpu::Context> context_;
};

}  // namespace support
