#pragma once

#include <cstdint>
#include <string>

#include "platform/core/core.h"

namespace kernel {

/// One line of a reward list: an amount, or a range, of something. In the result of opening a chest the two amounts
/// are what the player held before and after, which the server sends as unsigned 32-bit numbers: hence 64 bits here.
class RewardVO : public virtual Object {
public:
    static constexpr int NO_RANGE = -1;

    // The types in the result of opening a chest.
    static constexpr auto CURRENCY = "currency";
    static constexpr auto TRAINING_BOOK = "trainingBook";
    static constexpr auto FUNCTIONAL_ITEM = "functionalItem";
    static constexpr auto MONSTER = "monster";

    RewardVO(std::int64_t amount, std::string type, std::string subType, std::int64_t upperAmount = NO_RANGE)
        : amount_(amount), upperAmount_(upperAmount), type_(std::move(type)), subType_(std::move(subType)) {}

    std::int64_t amount() const { return amount_; }
    std::int64_t upperAmount() const { return upperAmount_; }
    const std::string& type() const { return type_; }
    /// A currency name, a functional item's id or a monster's sku; may be empty.
    const std::string& subType() const { return subType_; }

    std::string toString() const {
        return std::to_string(amount_) + "x " + (subType_.empty() ? "" : subType_ + " ") + type_;
    }

    /// In percent; NaN for a line without a chance.
    double chance = numbers::NOT_SET;

private:
    std::int64_t amount_;
    std::int64_t upperAmount_;
    std::string type_;
    std::string subType_;
};

}  // namespace kernel
