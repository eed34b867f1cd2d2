/*
 * Listens to the device's billing provider and passes its purchases to the server for validation.
 * The provider's signals drive it: a purchase takes the loader, an abort releases it, and a
 * validation holds it until the reply, which is reported back to the provider if the purchase is
 * valid. Without a provider nothing is connected.
 */
#include "net/model/shop/BillingProxy.h"

#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/utils/LocalDevice.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/services/UserServicesProxy.h"

namespace net {
namespace {

using kernel::KernelNotifications;
using kernel::LocalDevice;

// The holder carries the product's id, so that two purchases under way hold the loader separately
// and the end of one does not release the other.
std::string loaderHolder(const std::string& productId) {
    return "billing-purchase-" + productId;
}

}  // namespace

void BillingProxy::initialize(kernel::UserVO& user) {
    // The flag is set even when the device has no provider.
    if (std::exchange(initialized_, true)) return;
    if (auto* billing = LocalDevice::billing()) billing->init(user.person());
}

void BillingProxy::onRegister() {
    auto* billing = LocalDevice::billing();
    if (!billing) return;
    billing->onPurchase.add(bind(this, &BillingProxy::holdLoader));
    billing->onPurchaseAbort.add(bind(this, &BillingProxy::releaseLoader));
    billing->onValidatePurchase.add(bind(this, &BillingProxy::validate));
}

// Mirrors `onRegister`: a signal added there has to be removed here.
void BillingProxy::onRemove() {
    auto* billing = LocalDevice::billing();
    if (!billing) return;
    billing->onPurchase.remove(bind(this, &BillingProxy::holdLoader));
    billing->onPurchaseAbort.remove(bind(this, &BillingProxy::releaseLoader));
    billing->onValidatePurchase.remove(bind(this, &BillingProxy::validate));
}

void BillingProxy::holdLoader(const std::string& productId) {
    sendKernel(KernelNotifications::REQUEST_LOADER, loaderHolder(productId));
}

void BillingProxy::releaseLoader(const std::string& productId) {
    sendKernel(KernelNotifications::RELEASE_LOADER, loaderHolder(productId));
}

void BillingProxy::validate(const std::string& productId, const std::string& transactionId, const std::string& receipt,
                            const std::string& developerPayload) {
    // After a logout there is nobody to ask. The pack stays owned, and the next start or attempt to buy it recovers it.
    auto* services = findProxy<UserServicesProxy>();
    if (!services) return releaseLoader(productId);

    // The same holder as for the purchase itself, so the loader also covers a validation that no
    // `onPurchase` preceded.
    holdLoader(productId);
    const auto conclude = [this, productId](bool valid) {
        // A refused purchase is not confirmed to the provider; its loader is released all the
        // same.
        if (valid) LocalDevice::billing()->validated(productId);
        releaseLoader(productId);
    };
    services->validatePurchase(productId, transactionId, receipt, developerPayload,
                               LocalDevice::billing()->billingType(), bind(this, conclude));
}

}  // namespace net
