#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/equipment/ICombatActivityVO.h"

namespace kernel {

class ActiveAnimations;

/// The player's stock of one consumable, which catches or heals in a fight.
class FunctionalItemVO final : public TitleDescriptionVO,
                               public virtual ITextureAtlasPresentation,
                               public virtual ICombatActivityVO {
public:
    static constexpr auto BUNDLE = "functionalitems";
    static constexpr auto ATLAS = "fi/default";
    /// What activities, rewards and analytics events call a functional item.
    static constexpr auto KIND = "fi";

    explicit FunctionalItemVO(std::string itemId) : id(std::move(itemId)) {}

    std::uint32_t amount() const { return amount_; }
    void setAmount(std::uint32_t amount) {
        amount_ = amount;
        invalidate();
    }

    std::string bundleName() const override { return BUNDLE; }
    std::string resourceId() const override { return id; }
    std::string atlasName() const override { return ATLAS; }
    std::string atlasNameDisabled() const { return "fi/grey"; }
    std::string textureName() const override { return id; }

    std::string activityKind() const override { return KIND; }
    std::string activitySubKind() const override { return amount_ > 0 ? "usable" : "buyIt"; }
    bool displayActivityKind() const override { return true; }
    int minLevel() const override { return -1; }
    std::optional<ElementE> element() const override { return {}; }
    std::optional<RarityE> rarity() const override { return {}; }
    std::string miniGame() const override { return {}; }
    int activityDamage() const override { return -1; }
    /// A stock beyond what a fight's counter can count reads as its largest number.
    int activityCharges() const override {
        return static_cast<int>(std::min<std::uint32_t>(amount_, std::numeric_limits<int>::max()));
    }
    int activityCooldown() const override { return -1; }
    int activityCooldownMax() const override { return -1; }
    ICombatActivityVO* expanded() const override { return nullptr; }

    /// Its first "_"-separated part names its group: "Convert" or "MediPack".
    std::string id;
    /// The type of the `PreconditionVO` that must be fulfilled; empty for none.
    std::string precondition;
    /// Null until the shop has configured the item.
    Ref<ActiveAnimations> animation;
    std::string impactId;
    /// Some product with a price offers it.
    bool buyable = false;

private:
    std::uint32_t amount_ = 0;
};

}  // namespace kernel
