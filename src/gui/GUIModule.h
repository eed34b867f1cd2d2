#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Module.h"

namespace gui {

/// The module that owns the whole 2D interface. It maps only what is needed before the start-up phase, whose GUI
/// member maps the rest. The start parameters' `shell` must be a `DisplayLayers`.
class GUIModule final : public mvc::Module {
public:
    explicit GUIModule(kernel::StartupVO& startup);

protected:
    void onInit() override;

private:
    Ref<kernel::StartupVO> startup_;
};

}  // namespace gui
