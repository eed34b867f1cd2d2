#pragma once

#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/common/TitleVO.h"

namespace kernel {

class IFunctionalItemCombatFeedback;

/// One of the things that a product gives: a monster, some functional items or an amount of a currency.
class ProductItemVO final : public TitleDescriptionVO, public virtual ITextureAtlasPresentation {
public:
    static constexpr auto MONSTER = "monster";
    static constexpr auto FUNCTIONAL_ITEM = "functionalitem";
    static constexpr auto CURRENCY = "currency";

    /// Where its picture and its texts are found.
    struct Presentation {
        std::string atlasName;
        std::string textureName;
        std::string bundleName;
        std::string resourceId;
    };

    /// Its level restriction is on `user`. Both restrictions start without a limit.
    ProductItemVO(std::string type, std::string id, int amount, UserVO* user = nullptr)
        : type_(std::move(type)),
          id_(std::move(id)),
          amount_(amount),
          levelRestriction_(make<RestrictionByLevel>(user, RestrictionByLevel::NO_LEVEL)),
          stockAmountRestriction_(make<RestrictionByAmount>(RestrictionByAmount::NO_LIMIT)) {}

    const std::string& type() const { return type_; }
    /// A monster's sku, a functional item's id or a currency's name.
    const std::string& id() const { return id_; }
    int amount() const { return amount_; }

    RestrictionByLevel& levelRestriction() const { return *levelRestriction_; }
    /// In force when buying would lift the player's holding above the limit.
    RestrictionByAmount& stockAmountRestriction() const { return *stockAmountRestriction_; }
    /// What the player holds now.
    /// A balance or a stock: 64 bits hold both.
    std::int64_t currentAmount() const { return currentAmount_; }
    void setCurrentAmount(std::int64_t held) {
        currentAmount_ = held;
        stockAmountRestriction_->setCurrent(held + amount_);
    }

    std::string atlasName() const override { return presentation.atlasName; }
    std::string textureName() const override { return presentation.textureName; }
    std::string bundleName() const override { return presentation.bundleName; }
    std::string resourceId() const override { return presentation.resourceId; }

    Presentation presentation;
    /// The wait before it can be bought again, if any.
    Ref<TimerVO> cooldownTimer;
    Ref<IFunctionalItemCombatFeedback> combatFeedback;

private:
    std::string type_;
    std::string id_;
    int amount_;
    std::int64_t currentAmount_ = 0;
    Ref<RestrictionByLevel> levelRestriction_;
    Ref<RestrictionByAmount> stockAmountRestriction_;
};

}  // namespace kernel
