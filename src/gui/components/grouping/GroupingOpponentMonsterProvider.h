#pragma once

#include "gui/components/core/AnimatableLayerListProvider.h"

namespace gui {

class TutorialLayoutGroup;
struct OpponentEntry;

/// The card of one opponent of the grouping screen, placed by its entry's layout key, with the chance label beside it
/// or, for a card still hidden, the stars that it needs.
class GroupingOpponentMonsterProvider final : public AnimatableLayerListProvider, public ITutorialLayerListProvider {
public:
    static constexpr int LAYERS = 5;
    static constexpr double WIDTH = 70;
    static constexpr double HEIGHT = 100;
    static constexpr auto HIGHLIGHT_PREFIX = "GROUPING_OPPONENT_MONSTER_PROVIDER";
    /// The card's middle from the middle of the list, in the list's units, by layout key.
    static const std::map<std::string, Point>& LAYOUTS();

    void setVo(Object* vo) override;
    OpponentEntry* entry() const;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;
    bool isEnabled() const override { return enabled_; }
    void setIsEnabled(bool enabled) override { enabled_ = enabled; }

    std::string highlightId() const;
    bool labelShown() const;
    std::string labelText() const;

protected:
    void update() override;

private:
    void refresh();
    void monsterChanged() { refresh(); }
    LayoutData anchor() const;

    Ref<OpponentEntry> entry_;
    Ref<kernel::MonsterVO> listened_;
    bool enabled_ = true;
    std::array<Ref<LayoutGroup>, LAYERS> parts_;
    Ref<TutorialLayoutGroup> hitArea_;
    Ref<Label> label_;
    int runningNumber_ = 0;
};

}  // namespace gui
