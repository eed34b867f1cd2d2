/*
 * Starts the 2D interface in a fixed order. It joins two scopes and checks the shell, then maps a
 * proxy and the module's commands before it puts a mediator on each layer, so whatever a mediator
 * sets off while it registers finds those mappings in place.
 */
#include "gui/GUIModule.h"

#include "gui/components/core/DisplayLayers.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/controller/startup/StartupCommands.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/core/LayerMediators.h"
#include "gui/view/core/ScreenMediator.h"
#include "kernel/messages/names.h"
#include "kernel/vo/common/StartupVO.h"

namespace gui {

using kernel::ScopeNames;

GUIModule::GUIModule(kernel::StartupVO& startup) : Module(kernel::ModuleNames::MODULE_UI), startup_(startup) {}

void GUIModule::onInit() {
    joinScope(ScopeNames::SCOPE_KERNEL);
    joinScope(ScopeNames::SCOPE_UI);
    auto* layers = dynamic_cast<DisplayLayers*>(startup_->shell.get());
    // The cast also gives null for a null shell, so a missing shell ends the start here just as
    // one of another type does.
    if (!layers) throw std::logic_error("The GUI module needs the display layers as the shell.");
    // The kernel's holder keeps it for the whole run.
    make<RewardAnimator>(layers->interactionLayer());
    mapProxy<ValueProxy>(startup_->instantOpponentId);
    mapModuleCommands(*this);

    mediate<ScreenMediator>(layers->screenLayer());
    mediate<InteractionMediator>(layers->interactionLayer());
    mediate<TutorialScreenMediator>(layers->tutorialLayer());
    mediate<ErrorMediator>(layers->errorLayer());
    // Last, since its mediator reports that the module is prepared.
    mediate<LoaderMediator>(layers->loaderLayer());
}

}  // namespace gui
