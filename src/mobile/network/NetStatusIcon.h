#pragma once

#include "platform/display/Container.h"

namespace display {
class MovieClip;
}

namespace mobile {

/// The animated icon in the middle of the screen that says that the network is slow.
class NetStatusIcon final : public display::Container {
public:
    NetStatusIcon();

    /// On top of `root`.
    void fadeIn(display::Container& root);
    /// Takes it off its parent at the end.
    void fadeOut();

protected:
    void addedToStage() override;
    void removedFromStage() override;

private:
    void centre();
    void leave();

    Ref<display::MovieClip> clip_;
};

}  // namespace mobile
