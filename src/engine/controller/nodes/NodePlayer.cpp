/*
 * Shared steps for the animation node commands: picking the monsters out of the current turn,
 * finding the animated model in a monster's slot, timing a wait and reporting a finished node. The
 * results chain, as a monster leads to its slot, the slot to a controller, and the controller to a
 * label's duration. No state is kept here; the turn is read from Scene3DProxy on each call, so a
 * later call may give another monster or null.
 */
#include "engine/controller/nodes/NodePlayer.h"

#include "engine/model/scene/Scene3DProxy.h"
#include "engine/utils/Scene3DUtils.h"
#include "platform/scene3d/animation/AnimationController.h"
#include "platform/scene3d/graph/Node.h"

namespace engine {
namespace {

constexpr auto CAPTURE_TEMPLATE = "captureTemplate";

// Climbs from the node itself up to the slot, which is not tested, so the slot's own name has no
// effect.
bool isInsideCaptureTemplate(const scene3d::Node& node, const scene3d::Group& slot) {
    for (const scene3d::Node* above = &node; above && above != &slot; above = above->parent()) {
        if (above->name == CAPTURE_TEMPLATE) return true;
    }
    return false;
}

}  // namespace

kernel::CombatMonsterVO* NodePlayerBase::actingMonster(const mvc::Actor& actor,
                                                       const libraries::AnimationNodeVO& node) {
    const kernel::TurnActionResultVO* turn = actor.proxy<Scene3DProxy>().turnResult;
    // With no target there is no pair to choose from, so the source stands in; with no source the
    // result is null.
    if (!turn || !turn->getSource() || !turn->getTarget()) return turn ? turn->getSource() : nullptr;
    return &kernel::AnimationUtils::getAnimationTarget(*turn->getSource(), *turn->getTarget(), node);
}

kernel::CombatMonsterVO* NodePlayerBase::sourceMonster(const mvc::Actor& actor,
                                                       const libraries::AnimationNodeVO& node) {
    const kernel::TurnActionResultVO* turn = actor.proxy<Scene3DProxy>().turnResult;
    if (!turn || !turn->getSource() || !turn->getTarget()) return turn ? turn->getSource() : nullptr;
    return &kernel::AnimationUtils::getAnimationSource(*turn->getSource(), *turn->getTarget(), node);
}

scene3d::Group* NodePlayerBase::slotOf(const mvc::Actor& actor, const kernel::CombatMonsterVO* monster) {
    return monster ? actor.proxy<Scene3DProxy>().getGroupBySlot(monster->presentation) : nullptr;
}

scene3d::AnimationController* NodePlayerBase::controllerIn(const scene3d::Group* slot, bool skipCaptureTemplate) {
    if (!slot) return nullptr;
    for (const auto& node : slot->descendants()) {
        auto* controller = node->controller<scene3d::MasterAnimationController>();
        if (!controller) continue;
        if (skipCaptureTemplate && isInsideCaptureTemplate(*node, *slot)) continue;
        // The first match in the order of descendants() wins.
        return controller;
    }
    return nullptr;
}

double NodePlayerBase::scaled(double ms) {
    return ms / Scene3DUtils::ANIMATION_SCALE_FACTOR;
}

double NodePlayerBase::speedOf(const libraries::AnimationNodeVO& node) {
    const double speed = node.speedFactor();
    // NaN needs its own test, because NaN <= 0 is false and would slip through.
    return std::isnan(speed) || speed <= 0 ? 1 : speed;
}

void NodePlayerBase::schedule(double ms, const Callback<>& call) {
    kernel::CombatTimings::addCall(call);
    // The scheduler takes seconds, so 1500 ms becomes 1.5, and a negative wait becomes 0.
    display::FrameScheduler::instance().delayCall(call, std::max(ms, 0.0) / 1000);
}

double NodePlayerBase::durationOf(const std::string& label, const scene3d::AnimationController* controller,
                                  double speed, bool toPeak) {
    if (!controller) return 0;
    try {
        return toPeak ? Scene3DUtils::getAnimationPeak(label, *controller, speed)
                      : Scene3DUtils::getAnimationDuration(label, *controller, speed);
    } catch (const std::out_of_range&) {
        // Other exceptions still reach the caller.
        return 0;
    }
}

void NodePlayerBase::complete(const mvc::Actor& actor, libraries::AnimationNodeVO& node) {
    actor.sendKernel(kernel::KernelNotifications::ANIMATION_NODE_COMPLETE, &node);
    const libraries::AnimationNodeList children = node.next();
    // Only a node without children calls nodeComplete(); otherwise the children carry the branch
    // on.
    if (children.empty()) return node.nodeComplete();
    for (const auto& child : children)
        actor.sendKernel(kernel::KernelNotifications::ANIMATION_NODE_RECEIVED, child.get());
}

}  // namespace engine
