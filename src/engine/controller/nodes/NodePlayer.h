#pragma once

#include "kernel/combat/AnimationUtils.h"
#include "kernel/combat/CombatTimings.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "libraries/animationTree/AnimationLog.h"
#include "libraries/animationTree/AnimationNodes.h"
#include "platform/display/FrameScheduler.h"
#include "platform/mvc/Command.h"

namespace scene3d {
class AnimationController;
class Group;
}  // namespace scene3d

namespace engine {

/// What the players of the animation node kinds share: the monsters a node concerns, waits that a rematch can cancel,
/// and the report that hands the node's children on.
class NodePlayerBase {
protected:
    /// The monster that the node acts on, or null when the turn names no such monster.
    static kernel::CombatMonsterVO* actingMonster(const mvc::Actor& actor, const libraries::AnimationNodeVO& node);
    /// The monster that plays the node.
    static kernel::CombatMonsterVO* sourceMonster(const mvc::Actor& actor, const libraries::AnimationNodeVO& node);
    static scene3d::Group* slotOf(const mvc::Actor& actor, const kernel::CombatMonsterVO* monster);
    /// The animated model in a slot, leaving out the capture template if asked.
    static scene3d::AnimationController* controllerIn(const scene3d::Group* slot, bool skipCaptureTemplate);
    static double scaled(double ms);
    /// The node's pace; a node without one goes at normal speed.
    static double speedOf(const libraries::AnimationNodeVO& node);
    /// Runs the call after that many ms, unless the fight is restarted or left first.
    static void schedule(double ms, const Callback<>& call);
    static void unschedule(const Callback<>& call) { kernel::CombatTimings::removeCall(call); }
    /// Measures a labelled animation, taking a missing label as no time at all.
    static double durationOf(const std::string& label, const scene3d::AnimationController* controller, double speed,
                             bool toPeak = false);
    /// The report of a node whose effect has finished: it goes to the screens, then the children start.
    static void complete(const mvc::Actor& actor, libraries::AnimationNodeVO& node);
};

template <class Node>
class NodePlayer : public mvc::Command<Node*>, protected NodePlayerBase {
protected:
    void log(const std::string& step, const auto&... values) const {
        libraries::AnimationLog::add(node_->logPre() + step, node_->logName(), static_cast<double>(node_->index()),
                                     values...);
    }
    void finishNode() {
        log("completed", std::string("animation"));
        complete(*this, *node_);
    }

    Ref<Node> node_;
};

}  // namespace engine
