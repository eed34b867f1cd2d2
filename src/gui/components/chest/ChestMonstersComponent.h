#pragma once

#include "gui/components/core/LayoutGroupLocaled.h"
#include "kernel/enums/PlayerEnums.h"
#include "kernel/vo/fwd.h"

namespace gui {

class LayoutGroupCallout;
class MultiLineLabel;

/// A scrolling row of the monsters that the chests may hold, each a small card that names and describes its monster
/// in a callout when tapped, drawn for the player's side. A text stands in for the row when there is no monster.
class ChestMonstersComponent final : public LayoutGroupLocaled {
public:
    static constexpr double HEIGHT = 50;
    static constexpr double TILE = 50;

    ChestMonstersComponent();

    /// Each monster of the chests' rewards once, in the order first met.
    static std::vector<std::string> skusOf(const std::vector<Ref<kernel::ChestVO>>& chests);

    void setChests(std::vector<Ref<kernel::ChestVO>> chests);
    std::optional<kernel::UserSideE> userSide() const { return userSide_; }
    void setUserSide(kernel::UserSideE side);

    bool hasSomething() const { return !tiles_.empty(); }
    /// Whether the tiles answer taps: only while the row can be seen, so that a faded-out row opens no callout.
    bool alphaEnabled() const { return alphaEnabled_; }
    /// Enables or disables the tiles after a change of the row's alpha.
    void followAlpha();
    const std::vector<Ref<LayoutGroupCallout>>& tiles() const { return tiles_; }
    const std::vector<std::string>& pictures() const { return pictures_; }
    bool noneShown() const;

protected:
    void initialize() override;

private:
    void rebuild();

    std::vector<Ref<kernel::ChestVO>> chests_;
    bool chestsSet_ = false;
    std::optional<kernel::UserSideE> userSide_;
    bool alphaEnabled_ = true;
    Ref<MultiLineLabel> none_;
    Ref<LayoutGroup> row_;
    std::vector<Ref<LayoutGroupCallout>> tiles_;
    std::vector<std::string> pictures_;
};

}  // namespace gui
