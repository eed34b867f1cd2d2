#pragma once

#include "platform/mvc/Module.h"

namespace impact {

/// The module that resolves the effects of every turn. It has no view.
class ImpactModule final : public mvc::Module {
public:
    ImpactModule();

private:
    void onInit() override;
};

}  // namespace impact
