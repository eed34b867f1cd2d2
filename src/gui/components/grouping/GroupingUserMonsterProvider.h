#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"

namespace gui {

class TutorialLayoutGroup;
struct TeamSlotEntry;

/// Draws one place of the team: the monster's card, or the empty place with its plus and hint while the panel takes
/// input, and always the place's number where its line leaves the card.
class GroupingUserMonsterProvider final : public AnimatableLayerListProvider, public ITutorialLayerListProvider {
public:
    static constexpr int LAYERS = 5;
    static constexpr double WIDTH = 70;
    static constexpr double HEIGHT = 100;
    static constexpr auto HIGHLIGHT_PREFIX = "GROUPING_USER_MONSTER_PROVIDER";
    /// The middle of each place from the middle of the list, in the list's units, by `layout`.
    static const std::array<Point, 3>& layouts();
    /// How far each place's number sits below its line's default height, in panel units.
    static constexpr std::array<double, 3> LAYOUT_OFFSETS{0, -5, 5};

    void setVo(Object* vo) override;
    TeamSlotEntry* entry() const;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;

    bool isEnabled() const override { return enabled_; }
    void setIsEnabled(bool enabled) override;

    /// The tutorial id of the card's hit area.
    std::string highlightId() const;
    bool emptyShown() const;
    bool plusShown() const;

protected:
    void update() override;

private:
    void entryChanged();
    void refresh();
    LayoutData anchor() const;

    Ref<TeamSlotEntry> entry_;
    bool enabled_ = true;
    std::array<Ref<LayoutGroup>, LAYERS> parts_;
    Ref<TutorialLayoutGroup> hitArea_;
    int runningNumber_ = 0;
};

}  // namespace gui
