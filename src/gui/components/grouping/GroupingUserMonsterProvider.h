#pragma once

#include "gui/components/monster/MonsterProvider.h"

namespace gui {

struct TeamSlotEntry;

/// Draws one place of the team: the monster's card, or the empty place with its plus and hint while the panel takes
/// input, and always the place's number where its line leaves the card.
class GroupingUserMonsterProvider final : public MonsterProvider {
public:
    static constexpr auto HIGHLIGHT_PREFIX = "GROUPING_USER_MONSTER_PROVIDER";
    /// The middle of each place from the middle of the list, in the list's units, by `layout`.
    static const std::array<Point, 3>& layouts();
    /// How far each place's number sits below its line's default height, in panel units.
    static constexpr std::array<double, 3> LAYOUT_OFFSETS{0, -5, 5};

    Object* vo() const override;
    void setVo(Object* vo) override;
    TeamSlotEntry* entry() const { return entry_; }
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;
    void setIsEnabled(bool enabled) override;
    std::string highlightPrefix() const override { return HIGHLIGHT_PREFIX; }

    bool emptyShown() const;
    bool plusShown() const;
    std::string numberText() const;

protected:
    void update() override;
    Object* tutorialVO() const override;

private:
    void entryChanged();
    void refreshExtras();
    /// Where the hint of that height stands, clear of the place's number.
    double hintY(double hintHeight) const;
    LayoutData anchor() const;

    Ref<TeamSlotEntry> entry_;
    std::array<Ref<LayoutGroup>, LAYERS> outers_;
    Ref<AtlasImageLoader> empty_;
    Ref<AtlasImageLoader> plus_;
    Ref<DisplayObject> hint_;
    Ref<LayoutGroup> number_;
    Ref<Label> numberLabel_;
    bool enabled_ = true;
};

}  // namespace gui
