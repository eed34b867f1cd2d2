#pragma once

#include "kernel/vo/pvp/PvpConfigVO.h"
#include "net/model/config/BaseConfigLoaderProxy.h"

namespace net {

/// The rules of fights between players.
class PvpConfigLoaderProxy final : public BaseConfigLoaderProxy {
public:
    void loadPvp(const Callback<>& onComplete) {
        if (pvp_) {
            onComplete();
            return;
        }
        loader_->add({"pvp"}, bind(this, [this, onComplete] {
                         pvp_ = make<kernel::PvpConfigVO>(loader_->getConfig("pvp"));
                         onComplete();
                     }));
    }

    /// Null until the first load has completed.
    kernel::PvpConfigVO* pvp() const { return pvp_; }

private:
    Ref<ConfigLoader> loader_ = createLoader();
    Ref<kernel::PvpConfigVO> pvp_;
};

}  // namespace net
