#pragma once

// Fingers, fonts, atlases and screenshots for tests of anything on the display list.

#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/gpu/Bitmap.h"

namespace display {
class DisplayObject;
}
namespace scene3d {
class Viewport;
}

namespace support {

/// These act as the window would, at a point of the current stage. Time does not pass.
void press(display::Point point, int finger = 0);
void moveFinger(display::Point point, int finger = 0);
void lift(display::Point point, int finger = 0);
void tap(display::Point point);
/// The middle of the object, in stage coordinates.
display::Point centerOf(const display::DisplayObject& object);
/// Where the area shows something of the object: the bounds of what is drawn, within the area, in stage coordinates.
/// Empty when nothing is. Without an area, the whole of what is drawn, on the stage or off it.
std::optional<display::Rect> drawnOnStage(const display::DisplayObject& object,
                                          const std::optional<display::Rect>& area = std::nullopt);

inline constexpr auto ITALIC_FONT = "UiSans-It";
inline constexpr auto BOLD_ITALIC_FONT = "UiSans-BoldIt";
/// Embeds the game's two faces from the system's font folder.
void embedFonts();

/// The bytes of a texture page (".atf") that holds the picture.
std::string texturePage(const gpu::Bitmap& picture, float density = 1);
std::string pngBytes(const gpu::Bitmap& picture);
/// A valid texture page of one colour, of any size, written a row at a time: a large one is small as a file and
/// costs the writer only a row of memory.
std::string solidTexturePage(int width, int height, std::uint32_t argb);

/// Draws the viewport's next frame and returns it as it stands before it is presented.
gpu::Bitmap drawViewport(scene3d::Viewport& viewport);

/// Writes `build/<preset>/screenshots/<name>.png` and returns that path.
std::string saveScreenshot(const gpu::Bitmap& frame, const std::string& name);

}  // namespace support
