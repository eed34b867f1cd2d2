#pragma once

#include "gui/toolkit.h"
#include "kernel/IDestructible.h"

namespace gui {

/// Builds the parts of one item of a `LayerList`, one for each layer, from the item's record. Its class publishes its
/// number of layers as `LAYERS`. Every part of an item has the same size, so that the layers lay them out alike.
class ILayerListProvider : public kernel::IDestructible {
public:
    virtual Object* vo() const = 0;
    virtual void setVo(Object* vo) = 0;
    /// A new part for the layer, or null where the item shows nothing. Layers 0 and the top one need a part.
    virtual Ref<DisplayObject> createContent(int layerIndex) = 0;
};

/// A provider whose look follows the list's enabled state.
class IAppearanceLayerListProvider : public ILayerListProvider {
public:
    virtual bool isEnabled() const = 0;
    virtual void setIsEnabled(bool enabled) = 0;
};

/// A provider with parts that tutorials point at.
class ITutorialLayerListProvider : public IAppearanceLayerListProvider {
public:
    /// With the item's record, when the tutorial has tapped the highlighted part.
    Signal<Object*> onTutorialInteraction;
};

/// A provider that animates its parts: what the list tells it besides the record.
class IAnimatedLayerListProvider : public virtual Object {
public:
    virtual void setIsPartOfPopup(bool partOfPopup) = 0;
    /// The parts are about to be rebuilt: forget them.
    virtual void removeAll() = 0;
    /// Lets every pressed part go.
    virtual void pop() = 0;
    virtual void wave(bool sinus, double delay) = 0;
};

}  // namespace gui
