#pragma once

namespace controls {
class Callout;
}

namespace gui {

/// A framed bubble whose arrow overlaps the frame a little on each side.
class CalloutSkins {
public:
    static void skin(controls::Callout& callout);
};

}  // namespace gui
