#pragma once

#include "gui/components/popout/MonsterSelectionFrame.h"

namespace gui {

class CollectionEntry;
class PushDecorator;
class ResourceButton;

/// The frame over a tapped card of the collection: the card and name, the details button, and the actions that
/// apply to the monster with their prices: heal and train for an own monster, buy for one whose product the player
/// may buy. It follows the monster while it stays open.
class MonsterCollectionFrame : public MonsterSelectionFrame {
public:
    static constexpr auto HEAL = "heal";
    static constexpr auto UPGRADE = "upgrade";
    static constexpr auto BUY = "buy";
    static constexpr double BUTTON_HEIGHT = 22;
    static constexpr double TAG_OVERHANG = 8;

    MonsterCollectionFrame();
    void dispose() override;

    CollectionEntry* vo() const { return entry_; }
    void setVo(CollectionEntry* entry);

    /// The room that the buttons of this entry need below its card.
    static double roomBelow(const CollectionEntry& entry);

    ResourceButton* healButton() const { return heal_; }
    ResourceButton* upgradeButton() const { return upgrade_; }
    ResourceButton* buyButton() const { return buy_; }
    /// The actions that the frame offers now.
    std::vector<std::string> shownActions() const { return shown_; }

protected:
    std::vector<Ref<Control>> generateBottomButtons() override;
    void monsterUpdate() override;
    /// The price tags of the buttons stand over their top edge, up to the name.
    double titleLift() const override { return TAG_OVERHANG; }

private:
    static std::vector<std::string> actionsFor(const CollectionEntry& entry);
    Ref<ResourceButton> button(Ref<ResourceButton>& held, const std::string& id, const std::string& highlightId,
                               const std::string& style, const std::string& label);
    Ref<Control> decorated(ResourceButton& button, bool primary);
    bool upgradeIsPrimary() const;
    void refreshHeal();
    void refreshUpgrade();
    void refreshBuy();

    Ref<CollectionEntry> entry_;
    Ref<ResourceButton> heal_;
    Ref<PushDecorator> healDecorator_;
    Ref<ResourceButton> upgrade_;
    Ref<ResourceButton> buy_;
    std::vector<std::string> shown_;
    bool upgradePrimary_ = false;
};

}  // namespace gui
