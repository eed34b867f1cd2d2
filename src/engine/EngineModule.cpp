/*
 * Joins the kernel's and the engine's message scopes, then maps the startup phase's commands onto
 * the module itself.
 */
#include "engine/EngineModule.h"

#include "engine/controller/phase/PhaseCommands.h"
#include "kernel/messages/names.h"

namespace engine {

EngineModule::EngineModule() : Module(kernel::ModuleNames::MODULE_ENGINE) {}

void EngineModule::onInit() {
    joinScope(kernel::ScopeNames::SCOPE_KERNEL);
    joinScope(kernel::ScopeNames::SCOPE_ENGINE);
    mapStartupPhase(*this);
}

}  // namespace engine
