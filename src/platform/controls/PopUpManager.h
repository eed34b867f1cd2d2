#pragma once

#include "platform/display/Container.h"

namespace controls {

/// Shows objects above everything else in one root container. A modal pop-up lies on an overlay that covers the stage
/// and keeps touches from what is beneath.
class PopUpManager : public virtual Object {
public:
    using Factory = Ref<PopUpManager> (*)();
    using OverlayFactory = Ref<display::DisplayObject> (*)();

    /// The one manager, made by the factory when it is first needed.
    static PopUpManager& instance();
    static void setFactory(Factory factory);
    static void setOverlayFactory(OverlayFactory factory);
    /// The overlay that is used unless another factory is set.
    static Ref<display::DisplayObject> invisibleOverlay();

    /// The stage, unless another root is set.
    display::Container& root() const;
    void setRoot(display::Container& root) { root_ = root; }

    /// A centred pop-up stays centred on the stage when either changes its size.
    virtual void addPopUp(display::DisplayObject& popUp, bool isModal = true, bool isCentered = true,
                          OverlayFactory overlayFactory = nullptr);
    /// Does nothing for an object that is no pop-up. Taking a pop-up from its parent has the same effect.
    virtual void removePopUp(display::DisplayObject& popUp, bool dispose = false);
    virtual void removeAllPopUps(bool dispose = false);

    /// Oldest first.
    std::vector<Ref<display::DisplayObject>> popUps() const;
    bool isPopUp(const display::DisplayObject& object) const;
    /// Whether it is a pop-up with no modal one above it.
    bool isTopLevelPopUp(const display::DisplayObject& object) const;

protected:
    /// Called once for each pop-up that has been removed, in whichever way.
    virtual void popUpRemoved(display::DisplayObject&) {}

private:
    struct Entry {
        Ref<display::DisplayObject> popUp;
        Ref<display::DisplayObject> overlay;
        bool isCentered = false;
        Callback<> forget;
    };

    void forget(display::DisplayObject& popUp);
    void fitToStage();

    Weak<display::Container> root_;
    std::vector<Entry> entries_;
};

}  // namespace controls
