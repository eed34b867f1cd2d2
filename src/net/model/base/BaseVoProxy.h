#pragma once

#include <optional>
#include <stdexcept>
#include <type_traits>

#include "platform/mvc/Proxy.h"

namespace net {

/// Base of the state proxies that hold exactly one record, which is given once and kept for the rest of the run. The
/// record is an object, held by reference, or (with `IS_OBJECT` false) a value such as a table of objects, held as a
/// copy.
template <class VO, bool IS_OBJECT = true>
class BaseVoProxy : public mvc::Proxy {
public:
    using Argument = std::conditional_t<IS_OBJECT, VO&, const VO&>;

    /// A second call is a programming fault.
    void initVo(Argument vo) {
        if (vo_) {
            throw std::logic_error("The " + core::qualifiedClassName(typeid(*this)) +
                                   " is already initialized! Reinitialization of Proxy with another VO is permitted!");
        }
        if constexpr (IS_OBJECT) {
            vo_ = &vo;
        } else {
            vo_ = vo;
        }
        onVoInitialized();
    }

    /// Null until `initVo`.
    VO* vo() const {
        if constexpr (IS_OBJECT) {
            return vo_;
        } else {
            return vo_ ? &*vo_ : nullptr;
        }
    }

protected:
    virtual void onVoInitialized() {}
    void onRemove() override { vo_ = {}; }

private:
    mutable std::conditional_t<IS_OBJECT, Ref<VO>, std::optional<VO>> vo_;
};

}  // namespace net
