#pragma once

#include <optional>

#include "net/model/config/BaseConfigLoaderProxy.h"

namespace net {

/// The configuration of the shop's products, of the limits on what the player may hold, and of payments.
class ShopConfigLoaderProxy final : public BaseConfigLoaderProxy {
public:
    void loadProductOverview(const Callback<>& onComplete) { shop_->add({"products", "notforsale"}, onComplete); }
    runtime::Xml productOverview() const { return shop_->getConfig("products"); }
    runtime::Xml notForSaleOverview() const { return shop_->getConfig("notforsale"); }
    void loadProducts(const Ids& skus, const Callback<>& onComplete) { shop_->add(skus, onComplete); }
    runtime::Xml getProduct(const std::string& sku) const { return shop_->getConfig(sku); }

    /// The restrictions that apply to something: those of its type, then its own, which win.
    static Ids restrictionIds(const std::string& type, const std::string& id) { return {type, type + "_" + id}; }
    void loadRestrictions(const Ids& ids, const Callback<>& onComplete) { restrictions_->add(ids, onComplete); }
    runtime::Xml getRestriction(const std::string& id) const { return restrictions_->getConfig(id); }
    /// The attribute "minlevel" or "maxamount" from the loaded restrictions of something, if they give it.
    std::optional<int> limit(const std::string& type, const std::string& id, std::string_view attribute) const {
        std::optional<int> value;
        for (const auto& restrictionId : restrictionIds(type, id)) {
            const auto restriction = getRestriction(restrictionId);
            if (!restriction.attribute(attribute).empty()) value = restriction.intAttribute(attribute);
        }
        return value;
    }

    void loadProviderPayments(const std::string& affiliate, const Callback<>& onComplete) {
        provider_->add({"bundles", affiliate}, onComplete);
    }
    runtime::Xml getProviderPayment(const std::string& id) const { return provider_->getConfig(id); }
    void loadCurrencies(const Callback<>& onComplete) { base_->add({"currencies"}, onComplete); }
    runtime::Xml currencies() const { return base_->getConfig("currencies"); }

    ConfigLoader& restrictionsLoader() const { return *restrictions_; }
    ConfigLoader& providerLoader() const { return *provider_; }
    ConfigLoader& baseLoader() const { return *base_; }

private:
    Ref<ConfigLoader> shop_ = createLoader("shop", OPTIONAL);
    Ref<ConfigLoader> restrictions_ = createLoader("restrictions", OPTIONAL);
    Ref<ConfigLoader> provider_ = createLoader("provider", OPTIONAL);
    Ref<ConfigLoader> base_ = createLoader();
};

}  // namespace net
