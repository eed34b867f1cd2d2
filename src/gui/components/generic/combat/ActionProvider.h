#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"

namespace gui {

class RarityFrameComponent;
class TutorialLayoutGroup;

/// A value under a slot's icon, its charges or cooldown, at its own scale. Where a language words it longer than the
/// slot is wide, it shrinks to the room it has rather than run out of the slot.
class SlotValueLabel final : public Label {
public:
    SlotValueLabel(const std::string& styleName, double room, double scale = 1)
        : Label(styleName), room_(room), scale_(scale) {}

protected:
    void draw() override;

private:
    double room_;
    double scale_;
};

/// One slot of the combat screen's action bar: the frame, the skill's icon (grey where it cannot be used, coloured for
/// the share of its cooldown that has passed), badges for its mini-game, rarity and element, its charges and cooldown,
/// and an outline while it is planned or carried out. It follows the action's changes and sends nothing itself.
class ActionProvider : public AnimatableLayerListProvider, public ITutorialLayerListProvider {
public:
    static constexpr int LAYERS = 4;
    static constexpr double SIZE = 50;
    // The slot's proportions, shared with the slot drawn in one piece.
    static constexpr double ICON_MARGIN = 2;
    static constexpr double VALUES_HEIGHT = 12;
    static constexpr double BADGE_SHARE = 0.3;
    static constexpr double MINI_GAME_PADDING = 5;
    static constexpr double RARITY_SCALE = 0.75;
    static constexpr double COOLDOWN_SCALE = 0.85;
    static constexpr const char* EMPTY_ICON = "monsterdetails/skill/empty";
    /// The icon of the action in that atlas, or none.
    static std::string texture(const std::string& atlas, const kernel::ActionVO& action);

    Object* vo() const override { return AnimatableLayerListProvider::vo(); }
    void setVo(Object* vo) override;
    bool isEnabled() const override { return enabled_; }
    void setIsEnabled(bool enabled) override;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;
    /// Joins a wave only while the action can be used at all.
    void wave(bool sinus, double delay) override;

    kernel::ActionVO* action() const;
    /// The id by which tutorials point at the slot; a slot without an action gets a number of its own.
    virtual std::string highlightId() const;
    double size() const { return size_; }

protected:
    void update() override;

    // The slot's measures; smaller variants set their own in their constructor.
    double size_ = SIZE;
    double frameScale = 1;
    double miniGamePadding = MINI_GAME_PADDING;
    double rarityScale = RARITY_SCALE;
    double valuesHeight = VALUES_HEIGHT;
    std::string valuesStyle = "bold";
    bool showShadow = false;

private:
    void buildIcons(LayoutGroup& inner);
    void buildOverlays(LayoutGroup& inner);
    void buildValues(LayoutGroup& inner);

    Weak<kernel::ActionVO> listened_;
    bool enabled_ = true;
    Ref<TutorialLayoutGroup> background_;
    Ref<AtlasImageLoader> iconDisabled_;
    Ref<LayoutGroup> contEnabled_;
    Ref<AtlasImageLoader> iconEnabled_;
    Ref<AtlasImageLoader> valuesBkg_;
    Ref<AtlasImageLoader> selected_;
    Ref<RarityFrameComponent> rarityFrame_;
    Ref<SlotValueLabel> counter_;
    Ref<SlotValueLabel> cooldown_;
    static inline int INSTANCE = 0;
    static const core::OnReset forgetIds;
};

/// The small action tiles of the combat monster popup, with a shadow under the frame and tutorial ids of their own.
class PopupActionProvider final : public ActionProvider {
public:
    static constexpr double TILE = 30;

    PopupActionProvider();
    std::string highlightId() const override;

private:
    static inline int INSTANCE = 0;
    static const core::OnReset forgetIds;
};

}  // namespace gui
