/*
 * Names the module and, on initialisation, joins it to the kernel, logic and impact scopes before
 * mapping the start-up phase onto it.
 */
#include "impact/ImpactModule.h"

#include "impact/controller/phase/PhaseCommands.h"
#include "kernel/messages/names.h"

namespace impact {

using kernel::ScopeNames;

ImpactModule::ImpactModule() : Module(kernel::ModuleNames::MODULE_IMPACT) {}

void ImpactModule::onInit() {
    for (const auto scope : {ScopeNames::SCOPE_KERNEL, ScopeNames::SCOPE_LOGIC, ScopeNames::SCOPE_IMPACT}) {
        joinScope(scope);
    }
    mapStartupPhase(*this);
}

}  // namespace impact
