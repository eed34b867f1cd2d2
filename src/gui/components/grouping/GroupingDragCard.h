#pragma once

#include "gui/toolkit.h"

namespace gui {

/// The card of a monster that the finger carries between the collection and the team's places. It is at once the
/// drag's data and the picture under the finger; whoever takes the drop disposes it.
class GroupingDragCard final : public LayoutGroup {
public:
    static constexpr double WIDTH = 70;
    static constexpr double HEIGHT = 100;
    static constexpr double SCALE = 0.75;
    /// Keeps the card's middle under the finger.
    static constexpr Point AVATAR_OFFSET{-WIDTH * SCALE * 0.5, -HEIGHT * SCALE * 0.5};
    static constexpr auto FROM_COLLECTION = "collection";
    static constexpr auto FROM_SLOT = "slot_";

    GroupingDragCard(kernel::MonsterVO& monster, std::string piggy);
    void dispose() override;

    kernel::MonsterVO* monster() const { return monster_; }
    /// Where the card came from: `FROM_COLLECTION`, or `FROM_SLOT` and the place's number.
    const std::string& piggy() const { return piggy_; }

protected:
    void initialize() override;

private:
    Ref<kernel::MonsterVO> monster_;
    std::string piggy_;
};

}  // namespace gui
