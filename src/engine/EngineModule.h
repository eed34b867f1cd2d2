#pragma once

#include "platform/mvc/Module.h"

namespace engine {

/// The module that shows fights in 3D: it loads and builds the scene and plays each turn's animation.
class EngineModule final : public mvc::Module {
public:
    EngineModule();

private:
    void onInit() override;
};

}  // namespace engine
