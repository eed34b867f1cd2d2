#pragma once

#include <string>

#include "kernel/IDestructible.h"

namespace kernel {

class MonsterVO;

/// Whether the fight currently allows the functional items that name this precondition's type.
class PreconditionVO final : public IDestructible {
public:
    static constexpr auto SELF_KO = "selfKo";
    static constexpr auto TARGET_KO = "targetKo";
    static constexpr auto SELF_DEBUFF = "selfDebuff";
    static constexpr auto TARGET_DEBUFF = "targetDebuff";
    static constexpr auto SELF_HEALABLE = "selfHealable";
    static constexpr auto TARGET_HEALABLE = "targetHealable";
    static constexpr auto TARGET_CATCHABLE = "targetCatchable";

    explicit PreconditionVO(std::string type) : type_(std::move(type)) {}

    void setup(bool fulfilled, Ref<MonsterVO> target, std::string reason = {}) {
        fulfilled_ = fulfilled;
        target_ = std::move(target);
        reason_ = std::move(reason);
    }

    const std::string& type() const { return type_; }
    bool fulfilled() const { return fulfilled_; }
    /// The monster on which it was tested.
    MonsterVO* target() const { return target_; }
    /// The key of the text that says why it is not fulfilled.
    std::string resourceId() const {
        return "preconditionUnfulfilled_" + type_ + (reason_.empty() ? "" : "_" + reason_);
    }

    void destructor() override { target_ = nullptr; }

private:
    std::string type_;
    bool fulfilled_ = false;
    Ref<MonsterVO> target_;
    std::string reason_;
};

}  // namespace kernel
