#pragma once

#include "net/model/config/BaseConfigLoaderProxy.h"

namespace net {

/// The configuration of the items that are used up in fights.
class FunctionalItemConfigLoaderProxy final : public BaseConfigLoaderProxy {
public:
    void loadItems(const Ids& ids, const Callback<>& onComplete) { loader_->add(ids, onComplete); }
    runtime::Xml getItem(const std::string& id) const { return loader_->getConfig(id); }

private:
    Ref<ConfigLoader> loader_ = createLoader("functionalitems");
};

}  // namespace net
