#pragma once

#include "gui/components/core/LayerList.h"
#include "gui/components/tutorial/ITutorialComponent.h"

namespace gui {

/// A layer list that a tutorial can point at as a whole; its clone is a plain list of the same items. Touching it on
/// the tutorial layer does nothing of its own, since slides name its items when the player is to use one.
class TutorialLayerList : public TutorialControl<LayerList> {
public:
    TutorialLayerList(ProviderFactory provider, int layerAmount, std::optional<Layout> listLayout = {},
                      const std::string& highlightId = {})
        : TutorialControl(highlightId, provider, layerAmount, listLayout) {}

    Ref<Control> createTutorialClone() override {
        auto clone = make<LayerList>(providerFactory(), layerAmount(), listLayout());
        clone->setData(data());
        return clone;
    }
    void tutorialInteraction() override {}
};

}  // namespace gui
