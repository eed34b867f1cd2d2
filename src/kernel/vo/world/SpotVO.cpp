/*
 * Keeps a harvest spot's resource, amount and refill wait, and invalidates after each change,
 * because they decide whether it is visible or locked.
 */
#include "kernel/vo/world/SpotVO.h"

#include "kernel/enums/PlayerEnums.h"
#include "kernel/utils/Push.h"

namespace kernel {

SpotVO::SpotVO(ContinentVO& continent, std::string id, IRestriction* restriction)
    : LocationVO(continent, std::move(id)),
      restriction_(restriction),
      wait_(bind(this, &SpotVO::endWait)),
      notification_(Push::CATEGORY_SPOT) {
    if (restriction) restriction->radio.add(bind(this, &SpotVO::invalidate));
}

void SpotVO::setResource(const std::string& resource) {
    if (!resource.empty()) resource_ = resource;
    invalidate();
}

void SpotVO::setAmount(int amount) {
    amount_ = amount;
    invalidate();
}

void SpotVO::setWait(int seconds) {
    // The label is built from the resource held now, so `setResource` belongs before `setWait`.
    const int currency = CurrencyE::configToEnum(resource_).value();
    notification_.follow(wait_, seconds, "currencyLabel_" + std::to_string(currency), id());
    wait_.set(seconds);
    onWaitChanged.execute(*this);
    invalidate();
}

bool SpotVO::locked() const {
    // A new spot is locked too, since its amount starts at 0.
    return (restriction_ && restriction_->isRestricted()) || wait() > 0 || amount_ == 0;
}

}  // namespace kernel
