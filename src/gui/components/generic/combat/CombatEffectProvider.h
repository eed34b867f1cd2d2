#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"

namespace kernel {
class ICombatEffect;
}

namespace gui {

/// One effect icon of a fighting monster: the frame, the effect's picture, a buff or debuff badge in the corner, and a
/// dark shade that rises from the bottom as the effect runs out. The icon shows the effect as it was when built.
class CombatEffectProvider : public AnimatableLayerListProvider {
public:
    static constexpr int LAYERS = 4;

    Ref<DisplayObject> createContent(int layerIndex) override;
    kernel::ICombatEffect* effect() const;
    /// The icon's side in the monster panels.
    static constexpr double SIZE = 20;
    double size() const { return size_; }

protected:
    virtual bool showShadow() const { return false; }

    double size_ = SIZE;
};

/// The larger icons of the combat monster popup, with a shadow under the frame.
class PopupCombatEffectProvider final : public CombatEffectProvider {
public:
    PopupCombatEffectProvider() { size_ = 30; }

protected:
    bool showShadow() const override { return true; }
};

/// The badge texture of an effect of that kind.
std::string effectBadge(const kernel::ICombatEffect& effect);

}  // namespace gui
