#pragma once

#include "kernel/enums/MonsterEnums.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/common/TitleVO.h"
#include "kernel/vo/fwd.h"

namespace kernel {

/// A product as the shop reads it.
class IProduct : public virtual ITitleDescription, public virtual ITextureAtlasPresentation {
public:
    virtual const std::string& sku() const = 0;
    /// The shop category.
    virtual const std::string& tag() const = 0;
    virtual ComplexityE complexity() const = 0;
    virtual BalanceVO* price() const = 0;
    /// Whether it has more than one item.
    virtual bool isBundle() const = 0;
    /// The level restriction of the item that unlocks last.
    virtual RestrictionByLevel* highestLevelRestriction() const = 0;
    /// An item's stock restriction that is in force, if any.
    virtual RestrictionByAmount* worstStockAmountRestriction() const = 0;
    /// The sum of the items' amounts.
    virtual int stockAmounts() const = 0;
    /// The sum of what the player holds of the items.
    virtual std::int64_t currentStockAmounts() const = 0;
    /// The longest cooldown of an item, if any.
    virtual TimerVO* cooldownTimer() const = 0;
    virtual bool isUsable() const = 0;
    virtual std::uint32_t boughtAmount() const = 0;
    virtual RestrictionByAmount& boughtAmountRestriction() const = 0;
    virtual RestrictionList& stockAmountRestriction() const = 0;
    virtual RestrictionList& levelRestriction() const = 0;
    virtual std::string extraIconUrl() const = 0;
    virtual SalesVO& sales() const = 0;
};

}  // namespace kernel
