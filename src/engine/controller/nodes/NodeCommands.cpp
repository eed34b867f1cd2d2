/*
 * Plays the nodes of an animation tree, with one command for each kind: a monster's own animation,
 * a move, a sprite, particles, a projectile, a text, a plain wait or a choice of branch. A command
 * keeps its node in node_, works out delay and length, and schedules bound methods that start, end
 * or clean up the effect; these unschedule themselves first. Timers are set even where nothing can
 * be drawn, so the tree still moves on. The end is reported through finishNode, except by the
 * split node, which decides itself what follows. Running tweens are registered with CombatTimings,
 * which a replay stops.
 */
#include "engine/controller/nodes/NodeCommands.h"

#include "engine/model/assets3d/Library3DProxy.h"
#include "engine/model/scene/CombatCameraProxy.h"
#include "engine/model/scene/Scene3DProxy.h"
#include "engine/parts/controllers/monster/MonsterEquipmentController.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Asset3DManager.h"
#include "engine/utils/Scene3DUtils.h"
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/enums/CombatEnums.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/log/Logger.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/utils/NumberUtils.h"
#include "kernel/vo/combat/HealthChangeVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/scene3d/animation/AnimationController.h"
#include "platform/scene3d/geometry/primitives.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/particles/ParticleSystemController.h"
#include "platform/scene3d/render/codes.h"
#include "platform/tween/Tween.h"

namespace engine {
namespace {

using kernel::KernelNotifications;

// How long one sprite frame shows at normal speed: 10 frames take 400 ms before speed and scale
// are applied.
constexpr double FRAME_MS = 40;
// Time an emitter stays in the scene after it has stopped emitting, so that particles already in
// the air can die out.
constexpr double EMITTER_FADE_MS = 1000;
// The health bar follows its text by this much. HEALTH_BAR_LAG_MS is the same span in
// milliseconds, and the two must be changed together.
constexpr double HEALTH_BAR_LAG_SECONDS = 0.25;
constexpr double HEALTH_BAR_LAG_MS = 250;

/// Reads and writes one coordinate of a node's placement, for the tweens.
template <int PART, int AXIS>
struct Placement {
    // PART 0 is the position and any other value the rotation; AXIS 0, 1 and 2 are x, y and z. The
    // choice falls at compile time.
    static double& of(scene3d::Node& node) {
        if constexpr (PART == 0) return node.transform.position[AXIS];
        return node.transform.rotation[AXIS];
    }
    static double get(scene3d::Node& node) { return of(node); }
    static void set(scene3d::Node& node, double value) { of(node) = value; }
};

// A tween's goal for one coordinate: placed<0, 1>(2) moves y to 2, and placed<1, 2>(value) turns
// around z, in radians.
template <int PART, int AXIS>
tween::Goal<Placement<PART, AXIS>> placed(double value) {
    return {value};
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

/// The model in a slot: its first child.
scene3d::Group* modelIn(const scene3d::Group* slot) {
    // An empty slot, or a first child that is no group, gives null. The mover node then moves
    // nothing and just lets its time pass.
    if (!slot || slot->children().empty()) return nullptr;
    return dynamic_cast<scene3d::Group*>(slot->children().front().get());
}

scene3d::Vec3 bodyPoint(scene3d::Mesh& body, const scene3d::Vec3& local) {
    return body.localToWorld(local);
}

}  // namespace

// 3D node

void Node3DReceivedCommand::execute(libraries::AnimationNode3D* node) {
    // Kept because start and finish may run later from timers.
    node_ = node;
    const double wait = scaled(node->delay());
    log("prepare", std::string("animation to start in"), wait, std::string("ms"));
    // Without a delay the animation starts within this call instead of waiting for a timer.
    if (node->delay() != 0) return schedule(wait, bind(this, &Node3DReceivedCommand::start));
    start();
}

void Node3DReceivedCommand::start() {
    unschedule(bind(this, &Node3DReceivedCommand::start));
    // The tree may have been released while the delay ran. Such a node is neither played nor
    // finished.
    if (node_->isReleased()) return;
    log("start", std::string("animation"));
    kernel::CombatMonsterVO* monster = actingMonster(*this, *node_);
    controller_ = controllerIn(slotOf(*this, monster), true);
    const std::string set = node_->animationSet();
    const double duration = durationOf(set, controller_, speedOf(*node_));
    log("animate", std::string("for"), duration, std::string("ms"));
    // Scheduled before the controller is checked, so the node also ends, and the tree goes on,
    // when there is no model to animate.
    schedule(duration, bind(this, &Node3DReceivedCommand::finish));
    if (!controller_) return;

    controller_->setLooping(false);
    // A window left over from an earlier animation is dropped before the jump to the new set.
    controller_->resetPlaybackWindow();
    controller_->seek(set);
    Scene3DUtils::setFastPlayback(*controller_, true, speedOf(*node_));
    // Sets with "stop" in their name play without a sound. The others use the monster's sound
    // prefix followed by the set's name.
    if (!contains(set, "stop") && monster->monster) {
        kernel::SoundManager::instance().playFX(monster->monster->preBoneSound() + set, monster->monster->sku());
    }
    controller_->play();
    // The camera shakes only when the blow lands on the other monster, not when a monster hurts
    // itself.
    if (contains(set, "hurt") && node_->target() == libraries::AnimationNodeVO::TARGET_OTHER) {
        if (auto* camera = findProxy<CombatCameraProxy>()) camera->cameraShake();
    }
}

void Node3DReceivedCommand::finish() {
    unschedule(bind(this, &Node3DReceivedCommand::finish));
    // Idle comes before finishNode, which may set off a following node on the same controller;
    // idle would otherwise replace that node's animation.
    if (controller_) Scene3DUtils::playIdleAnimation(*controller_);
    finishNode();
}

// Trigger node

void NodeTriggerReceivedCommand::execute(libraries::AnimationNodeTrigger* node) {
    node_ = node;
    const scene3d::AnimationController* controller = controllerIn(slotOf(*this, actingMonster(*this, *node)), false);
    // This node shows nothing. It waits for its delay plus the time up to the peak in the acting
    // monster's animation, so that following nodes can fall on that moment.
    const double wait = scaled(node->delay()) + durationOf(node->peak(), controller, speedOf(*node), true);
    log("execute", std::string("in"), wait, std::string("ms"));
    schedule(wait, bind(this, &NodeTriggerReceivedCommand::finish));
}

void NodeTriggerReceivedCommand::finish() {
    unschedule(bind(this, &NodeTriggerReceivedCommand::finish));
    // A node released during the wait must not report an end.
    if (!node_->isReleased()) finishNode();
}

// Mover node

void NodeMoverReceivedCommand::execute(libraries::AnimationNodeMover* node) {
    node_ = node;
    Scene3DProxy& scene = proxy<Scene3DProxy>();
    const kernel::CombatMonsterVO* monster = actingMonster(*this, *node);
    const std::string slotName = monster ? monster->presentation : std::string{};
    scene3d::Group* slot = scene.getGroupBySlot(slotName);
    scene3d::Group* model = modelIn(slot);

    // The move is measured against the animation it goes with. If that lasts 1000 ms and the
    // factor is 0.4, the move takes 400 ms and starts at 600 ms, so both end together; with
    // syncAlign it starts at 0. The node's own delay is added in either case.
    const double whole = durationOf(node->sync(), controllerIn(slot, false), speedOf(*node));
    const double move = whole * node->syncFactor();
    const double start = (move < whole && !node->syncAlign() ? whole - move : 0) + scaled(node->delay());
    log("execute", std::string("animation in"), start, std::string("ms"));

    // Without a model only the timer at the end remains, and the node finishes on time all the
    // same.
    if (model) {
        const bool isPlayer = slotName == Scene3DProxy::PLAYER;
        // The slot's origin, which is also the way home: an unknown or empty destination, or
        // "opponent" without both bodies, brings the model back here.
        scene3d::Vec3 target{0};
        const std::string destination = node->destination();
        if (destination == "away") {
            target = {0, 0, 1};
        } else if (destination == "side") {
            // The two sides are mirrored in x.
            target = {isPlayer ? 1 : -1, 0, -1};
        } else if (destination == "opponent") {
            scene3d::Mesh* own = scene.getMonsterMeshFor(slotName);
            scene3d::Mesh* other = scene.getMonsterMeshFor(isPlayer ? Scene3DProxy::OPPONENT : Scene3DProxy::PLAYER);
            if (own && other) {
                // Measures how far the own body reaches from its origin to its lower y limit and
                // turns that offset towards positive x.
                const scene3d::Vec3 low = bodyPoint(*own, {0, Scene3DUtils::getBoundingBox(*own).min.y, 0});
                const scene3d::Vec3 origin = bodyPoint(*own, {0, 0, 0});
                const scene3d::Vec3 offset = low.x > origin.x ? low - origin : origin - low;
                const scene3d::Vec3 reach = bodyPoint(*other, {0, Scene3DUtils::getBoundingBox(*other).min.y, 0});
                // Stops short of the other body by the own reach. With the other's edge at x 2 and
                // an offset of 0.5, the player's monster aims at 1.5; the opponent's adds the
                // offset instead, so from an edge at -2 it aims at -1.5.
                target = model->worldToLocal(isPlayer ? reach - offset : reach + offset);
            }
        }
        // An earlier move may still be running on this model, and two tweens would fight over the
        // same coordinates.
        tween::killTweensOf(*model);
        // Registered so that a replay can stop it; the completion callback takes it off the list
        // again.
        kernel::CombatTimings::addTween(*model);
        // A weak reference, so the callback neither keeps a removed model alive nor touches one
        // that is gone.
        const Weak<scene3d::Group> moved = model;
        // The tween counts in seconds while the times above are in milliseconds, hence the
        // divisions by 1000. The node's angles are in degrees and are converted to radians.
        tween::to(*model, move / 1000,
                  {placed<0, 0>(target.x), placed<0, 1>(target.y), placed<0, 2>(target.z),
                   placed<1, 0>(scene3d::radians(node->rotationX())), placed<1, 1>(scene3d::radians(node->rotationY())),
                   placed<1, 2>(scene3d::radians(node->rotationZ()))},
                  {.delay = start / 1000, .onComplete = bind(this, [moved] {
                                              if (moved) kernel::CombatTimings::removeTween(*moved);
                                          })});
    }
    log("animate", std::string("for"), start + move, std::string("ms"));
    schedule(start + move, bind(this, &NodeMoverReceivedCommand::finish));
}

void NodeMoverReceivedCommand::finish() {
    unschedule(bind(this, &NodeMoverReceivedCommand::finish));
    finishNode();
}

// Split node

void NodeSplitReceivedCommand::execute(libraries::AnimationNodeSplit* node) {
    node_ = node;
    const double wait = scaled(node->delay());
    log("execute", std::string("in"), wait, std::string("ms"));
    if (node->delay() > 0) return schedule(wait, bind(this, &NodeSplitReceivedCommand::decide));
    decide();
}

void NodeSplitReceivedCommand::decide() {
    unschedule(bind(this, &NodeSplitReceivedCommand::decide));
    // Needs the tree for its trend, so a node that has lost its tree cannot decide and stops here.
    if (node_->isReleased() || !node_->tree()) return;
    log("completed", std::string("animation"));
    // Reports its own end directly rather than through finishNode, because whether the children
    // play is settled just below.
    sendKernel(KernelNotifications::ANIMATION_NODE_COMPLETE, node_.get());
    const std::string trend = node_->trend();
    const libraries::AnimationNodeList children = node_->next();
    // Children play only if the split's trend equals the tree's, which startTree has set from the
    // turn. An empty trend matches nothing, so its children are skipped.
    if (!trend.empty() && trend == node_->tree()->trend()) {
        // With no children the branch ends at this node, so the node completes itself.
        if (children.empty()) return node_->nodeComplete();
        for (const auto& child : children) sendKernel(KernelNotifications::ANIMATION_NODE_RECEIVED, child.get());
        return;
    }
    if (children.empty()) return node_->nodeComplete();
    // The branch not taken is told so child by child instead of being dropped in silence.
    for (const auto& child : children) child->skipNode();
}

// Text node

void NodeTextReceivedCommand::execute(libraries::AnimationNodeText* node) {
    node_ = node;
    log("execute", std::string("animation"));
    kernel::CombatMonsterVO* monster = actingMonster(*this, *node);
    libraries::AnimationTreeVO* tree = node->tree();
    if (monster && tree) {
        // Both times are in seconds here, so the wait is multiplied by 1000 wherever it goes to
        // schedule.
        const double display = node->duration() / Scene3DUtils::ANIMATION_SCALE_FACTOR;
        const double wait = node->delaySeconds() / Scene3DUtils::ANIMATION_SCALE_FACTOR;
        const std::string kind = node->kind();
        const std::string& link = monster->presentation;
        const std::string name = tree->name();
        auto& info = kernel::AnimatedCombatInfo::instance();
        // The text shows no sign, and a missing change reads "0". Rounding goes upwards before the
        // sign is dropped: a delta of -15 at factor 0.5 gives -7.5, then -7, and shows 7, while
        // +15 would show 8.
        const auto shown = [](const kernel::HealthChangeVO* change, double factor = 1) {
            if (!change) return std::string("0");
            const double value = factor == 1 ? change->delta : std::ceil(change->delta * factor);
            return numbers::toText(std::abs(value));
        };
        if (kind == "damage" || kind == "heal") {
            const bool damage = kind == "damage";
            // The points are looked up by the tree's name, so each tree shows its own share of the
            // turn's changes.
            const kernel::HealthChangeVO* change =
                damage ? monster->getDamagePoints(name) : monster->getHealingPoints(name);
            // Damage and healing also move the health bar; the other kinds of text leave it alone.
            showHealthChange(*monster, change, wait);
            info.addInfo(damage ? kernel::CombatInfoTypeE::DAMAGE : kernel::CombatInfoTypeE::HEAL, link, wait,
                         {shown(change)}, display);
        } else if (kind == "critical") {
            // Shows half of the damage and does not touch the bar.
            info.addInfo(kernel::CombatInfoTypeE::CRITICAL_HIT, link, wait,
                         {shown(monster->getDamagePoints(name), 0.5)}, display);
        } else if (kind == "convertFail") {
            // The reason for the miss, kept in the monster, picks the text.
            info.addInfo(monster->convertMissedBy, link, wait, {}, display);
        } else if (kind == "convertSuccess") {
            // Kept for convert, which may run from a timer after this method has returned.
            monster_ = monster;
            // The text appears in any case, but the skin changes only for a monster that is really
            // caught, and at the same moment as the text.
            if (monster->isCaught) {
                if (node->delay() != 0) {
                    schedule(wait * 1000, bind(this, &NodeTextReceivedCommand::convert));
                } else {
                    convert();
                }
            }
            info.addInfo(kernel::CombatInfoTypeE::CONVERT_SUCCESS, link, wait, {}, display);
        } else {
            // The remaining kinds are translated by name into a text type.
            info.addInfo(kernel::CombatInfoTypeE::getEnumFromAnimationSetup(kind), link, wait, {}, display);
        }
    }
    // Ends at once without waiting for the text, so following nodes run while it is still to come
    // or on show.
    finishNode();
}

void NodeTextReceivedCommand::showHealthChange(kernel::CombatMonsterVO& monster, const kernel::HealthChangeVO* change,
                                               double delaySeconds) {
    if (!change) return;
    // Kept within 0 and the maximum: starting from 30, a delta of -50 gives -20 and is stored as
    // 0.
    monster.lastAnimationHp = kernel::NumberUtils::between(0, change->start + change->delta, change->max);
    monster.lastAnimationMaxHp = change->max;
    // Copied, because the bar is updated later from a timer.
    change_ = *change;
    // A text after 1 second moves the bar after 1250 ms.
    schedule((delaySeconds + HEALTH_BAR_LAG_SECONDS) * 1000, bind(this, &NodeTextReceivedCommand::sendHealthBar));
    const bool isUser = monster.monster && monster.monster->ownership == kernel::OwnershipE::USER;
    double& mark = isUser ? libraries::AnimationTreeVO::LAST_PLAYER_TEXT_START
                          : libraries::AnimationTreeVO::LAST_OPPONENT_TEXT_START;
    // Notes, per side, the clock time of the bar's update: for a 1 second wait, now plus 1250 ms.
    // The marks are static, so they are shared by all trees.
    mark = runtime::now() + std::trunc(delaySeconds * 1000) + HEALTH_BAR_LAG_MS;
}

void NodeTextReceivedCommand::sendHealthBar() {
    unschedule(bind(this, &NodeTextReceivedCommand::sendHealthBar));
    if (change_) sendKernel(KernelNotifications::UPDATE_HEALTH_BAR, *change_);
}

void NodeTextReceivedCommand::convert() {
    unschedule(bind(this, &NodeTextReceivedCommand::convert));
    scene3d::Group* slot = slotOf(*this, monster_);
    if (!slot || slot->children().empty()) return;
    const auto children = slot->children();
    // The first child is the model and changes its skin. Whatever else hangs in the slot, such as
    // emitters, is hidden.
    for (std::size_t i = 1; i < children.size(); ++i) children[i]->visible = false;
    if (auto* skin = children.front()->controller<MonsterEquipmentController>()) skin->setConverted(true);
}

// Sprite node

void Node2DReceivedCommand::execute(libraries::AnimationNode2D* node) {
    node_ = node;
    const double wait = scaled(node->delay());
    log("prepare", std::string("animation to start in"), wait, std::string("ms"));
    if (node->delay() != 0) return schedule(wait, bind(this, &Node2DReceivedCommand::start));
    start();
}

void Node2DReceivedCommand::start() {
    unschedule(bind(this, &Node2DReceivedCommand::start));
    if (node_->isReleased()) return;
    log("start", std::string("animation"));
    const kernel::TurnActionResultVO* turn = proxy<Scene3DProxy>().turnResult;
    // Without the turn's source the sprite has no starting point. The node then finishes at once,
    // so the tree does not wait for it.
    if (!turn || !turn->getSource()) {
        kernel::Logger::instance().log(kernel::LogLevelE::ERROR, this,
                                       "sceneProxy.turnResult without sources, but with " + node_->target());
        return finishNode();
    }
    const auto frames = Asset3D::manager().getTextures("3d-particles/" + node_->animation() + "/");
    // One pass through the frames: 20 frames take 800 ms, and 400 ms at double speed, before the
    // scale factor divides it further. With a loop count of 3 the sprite lives three such passes.
    const double sheet =
        FRAME_MS * static_cast<double>(frames.size()) / speedOf(*node_) / Scene3DUtils::ANIMATION_SCALE_FACTOR;
    const double life = node_->loop() ? node_->loopCount() * sheet : sheet;
    log("animate", std::string("for"), life, std::string("ms"));
    // Set before anything is drawn. A folder without frames gives a life of 0, so nothing is shown
    // and the node ends right away.
    schedule(life, bind(this, &Node2DReceivedCommand::finish));
    if (!frames.empty() && life > 0) show(frames, sheet);
}

void Node2DReceivedCommand::show(const std::vector<Ref<scene3d::TextureResource>>& frames, double sheetMs) {
    Scene3DProxy& scene = proxy<Scene3DProxy>();
    const kernel::CombatMonsterVO* target = actingMonster(*this, *node_);
    const kernel::CombatMonsterVO* source = sourceMonster(*this, *node_);
    scene3d::Mesh* aimed = target ? scene.getMonsterMeshFor(target->presentation) : nullptr;
    scene3d::Mesh* from = source ? scene.getMonsterMeshFor(source->presentation) : nullptr;
    // Both bodies are needed, since the height depends on the two of them.
    if (!aimed || !from) return;
    const auto corners = [](scene3d::Mesh& body) {
        const scene3d::BoundingBox box = Scene3DUtils::getBoundingBox(body);
        return std::pair{body.localToWorld(box.min), body.localToWorld(box.max)};
    };
    const auto [targetLow, targetTop] = corners(*aimed);
    const auto [sourceLow, sourceTop] = corners(*from);
    // Aims at half the attacker's height unless that would be too high for the target. With tops
    // at 3 and 1, 1.5 exceeds 0.75, so half the target's height, 0.5, is used; the placement below
    // then lowers it by 0.25.
    double height = sourceTop.y / 2;
    if (height > targetTop.y - 0.25) height = targetTop.y / 2;

    const bool atPlayer = target->presentation == Scene3DProxy::PLAYER;
    billboard_ = Scene3DUtils::getBillboard(frames, atPlayer);
    // Drives the shown frame from 1 to the number of frames, counted from one, over a single pass.
    const scene3d::ScalarRegularTimeline frameTimeline("material.sheetFrameId", numbers::toUint32(sheetMs),
                                                       {1, static_cast<double>(frames.size())});
    billboard_->addController(*make<scene3d::AnimationController>(std::vector{frameTimeline}, true));
    billboard_->transform.position = {targetLow.x, height - 0.25, atPlayer ? targetTop.z : targetLow.z};
    scene.scene().addChild(*billboard_);
}

void Node2DReceivedCommand::finish() {
    unschedule(bind(this, &Node2DReceivedCommand::finish));
    // There is no billboard if show gave up or was never called.
    if (billboard_) billboard_->removeFromParent();
    finishNode();
}

// Particle node

void NodeParticleReceivedCommand::execute(libraries::AnimationNodeParticles* node) {
    node_ = node;
    const double wait = scaled(node->delay());
    log("prepare", std::string("animation to start in"), wait, std::string("ms"));
    if (node->delay() != 0) return schedule(wait, bind(this, &NodeParticleReceivedCommand::start));
    start();
}

void NodeParticleReceivedCommand::start() {
    unschedule(bind(this, &NodeParticleReceivedCommand::start));
    if (node_->isReleased()) return;
    log("start", std::string("animation"));
    const bool inScene = node_->target() == libraries::AnimationNodeVO::TARGET_SCENE;
    // An effect for the scene hangs in the slot of the monster that caused it; any other hangs in
    // the slot of the monster it is aimed at.
    const kernel::CombatMonsterVO* monster = inScene ? sourceMonster(*this, *node_) : actingMonster(*this, *node_);
    scene3d::Group* slot = slotOf(*this, monster);
    if (slot) {
        // Everything but "alpha", an empty setting included, blends additively.
        const unsigned blending = node_->blending() == "alpha" ? scene3d::Blending::ALPHA : scene3d::Blending::ADDITIVE;
        const auto material = make<scene3d::BasicMaterial>(scene3d::Properties::Values{{"blending", blending}});
        emitter_ = make<scene3d::Mesh>(scene3d::primitives::cube().get(), material.get(), "emitter");
        system_ = Library3DProxy::getParticleAssembler(node_->libraryID(), *emitter_);
        scene3d::Vec3 position{node_->posX(), node_->posY(), node_->posZ()};
        scene3d::Mesh* body = monster ? proxy<Scene3DProxy>().getMonsterMeshFor(monster->presentation) : nullptr;
        if (!inScene && body) {
            // The body's z axis is its height, so its upper limit is turned into a world y. With a
            // top of 2 and a posY of 0.1, origin "top" gives 2.1 and "middle" 1.1; other origins
            // keep 0.1.
            const double top = body->localToWorld({0, 0, Scene3DUtils::getBoundingBox(*body).max.z}).y;
            if (node_->origin() == "top") position.y += top;
            if (node_->origin() == "middle") position.y += top / 2;
        }
        Scene3DUtils::setProviderTextureProperties(*material, "diffuseMap", node_->textureName());
        emitter_->transform.position = position;
        emitter_->transform.scale = scene3d::Vec3(node_->scale());
        emitter_->transform.rotation = {scene3d::radians(node_->rotX()), scene3d::radians(node_->rotY()),
                                        scene3d::radians(node_->rotZ())};
        // Without an emitter of the library the cube would show itself.
        if (system_) slot->addChild(*emitter_);
    }
    const double life = scaled(node_->duration());
    log("animate", std::string("for"), life, std::string("ms"));
    // Runs even without a slot, so a missing monster does not hold up the tree.
    schedule(life, bind(this, &NodeParticleReceivedCommand::finish));
}

void NodeParticleReceivedCommand::finish() {
    unschedule(bind(this, &NodeParticleReceivedCommand::finish));
    // Stops new particles but leaves those in the air, which get EMITTER_FADE_MS before the
    // emitter goes.
    if (system_) system_->pauseEmission();
    finishNode();
    // The tree has gone on by then, so removeEmitter uses only the emitter and its system and no
    // longer the node.
    if (emitter_) schedule(EMITTER_FADE_MS, bind(this, &NodeParticleReceivedCommand::removeEmitter));
}

void NodeParticleReceivedCommand::removeEmitter() {
    unschedule(bind(this, &NodeParticleReceivedCommand::removeEmitter));
    emitter_->removeFromParent();
    if (system_) system_->dispose();
}

// Projectile node

void NodeProjectileReceivedCommand::execute(libraries::AnimationNodeProjectile* node) {
    node_ = node;
    Scene3DProxy& scene = proxy<Scene3DProxy>();
    const kernel::CombatMonsterVO* source = sourceMonster(*this, *node);
    const kernel::CombatMonsterVO* target = actingMonster(*this, *node);
    const double flight = scaled(node->duration());
    const double wait = scaled(node->delay());
    log("execute", std::string("animation in"), wait, std::string("ms"));

    scene3d::Mesh* from = source ? scene.getMonsterMeshFor(source->presentation) : nullptr;
    scene3d::Mesh* to = target ? scene.getMonsterMeshFor(target->presentation) : nullptr;
    if (from && to) {
        makeProjectile(target->presentation == Scene3DProxy::PLAYER);
        // The sign mirrors the landing offset: 1 for a shot from the player's side, -1 from the
        // opponent's.
        if (projectile_) fly(*from, *to, source->presentation == Scene3DProxy::PLAYER ? 1 : -1, wait, flight);
    }
    log("animate", std::string("for"), wait + flight, std::string("ms"));
    // Both timers run even if there is nothing to fly. With a wait of 200 ms and a flight of 500
    // ms, reveal comes at 200 and land at 700.
    schedule(wait, bind(this, &NodeProjectileReceivedCommand::reveal));
    schedule(wait + flight, bind(this, &NodeProjectileReceivedCommand::land));
}

void NodeProjectileReceivedCommand::makeProjectile(bool towardsPlayer) {
    if (node_->projectile() == libraries::AnimationNodeProjectile::TYPE_MESH) {
        if (auto* library = findProxy<Library3DProxy>()) projectile_ = library->getProjectile(node_->mesh());
        if (!projectile_) return;
        // Only a shot at the player has its turn around z taken away; otherwise the mesh keeps its
        // own.
        if (towardsPlayer) projectile_->transform.rotation.z = 0;
        if (auto* group = dynamic_cast<scene3d::Group*>(projectile_.get())) {
            // A mesh from the library may bring its own particles. They are then held back and
            // started together with it.
            system_ = group->findController<scene3d::ParticleSystemController>();
        }
        return;
    }
    const unsigned blending = node_->blending() == "alpha" ? scene3d::Blending::ALPHA : scene3d::Blending::ADDITIVE;
    const auto material = make<scene3d::BasicMaterial>(scene3d::Properties::Values{{"blending", blending}});
    const auto emitter = make<scene3d::Mesh>(scene3d::primitives::cube().get(), material.get(), "emitter");
    Scene3DUtils::setProviderTextureProperties(*material, "diffuseMap", node_->textureName());
    system_ = Library3DProxy::getParticleAssembler(node_->particle(), *emitter);
    // The group flies and carries the emitter. If the library knows no such particles it stays
    // empty, so the bare cube is not seen.
    const auto group = make<scene3d::Group>("projectile");
    if (system_) group->addChild(*emitter);
    projectile_ = group;
}

void NodeProjectileReceivedCommand::fly(scene3d::Mesh& from, scene3d::Mesh& to, double sign, double wait,
                                        double flight) {
    // The flight leads from half the height of one body to half the height of the other.
    const scene3d::Vec3 start = from.localToWorld({0, 0, Scene3DUtils::getBoundingBox(from).max.z / 2});
    // The offset is mirrored in x and y but not in z: a posX of 0.5 lands at +0.5 when the player
    // shoots and at -0.5 when the opponent does.
    const scene3d::Vec3 end = to.localToWorld({0, 0, Scene3DUtils::getBoundingBox(to).max.z / 2}) +
                              scene3d::Vec3(node_->posX() * sign, node_->posY() * sign, node_->posZ());
    projectile_->transform.position = start;
    // It enters the scene now but must not be seen at its start during the wait; reveal shows it
    // and lets its particles run.
    projectile_->visible = false;
    if (system_) system_->pause();
    kernel::CombatTimings::addTween(*projectile_);
    const Weak<scene3d::Node> flying = projectile_;
    const tween::Options options{
        .delay = wait / 1000, .ease = tween::LINEAR, .onComplete = bind(this, [flying] {
                                                         if (flying) {
                                                             kernel::CombatTimings::removeTween(*flying);
                                                         }
                                                     })};
    if (!node_->bezier()) {
        tween::to(*projectile_, flight / 1000, {placed<0, 0>(end.x), placed<0, 1>(end.y), placed<0, 2>(end.z)},
                  options);
    } else {
        // Through a raised middle point; a curved flight swings out wide.
        const double rise = runtime::random();
        const double depth = runtime::random();
        const double curviness = node_->curve() ? -1 - 3 * runtime::random() : 1;
        // The middle point lies above the average height and at a random depth. Heights of 1 and
        // 1.4 with a rise of 0.5 give 1.7, and a depth of 0.2 gives z -0.3.
        const scene3d::Vec3 middle = {(start.x + end.x) / 2, (start.y + end.y) / 2 + rise, -0.5 + depth};
        tween::to(*projectile_, flight / 1000,
                  {placed<0, 0>(end.x).via({middle.x}, curviness), placed<0, 1>(end.y).via({middle.y}, curviness),
                   placed<0, 2>(end.z).via({middle.z}, curviness)},
                  options);
    }
    proxy<Scene3DProxy>().scene().addChild(*projectile_);
}

void NodeProjectileReceivedCommand::reveal() {
    unschedule(bind(this, &NodeProjectileReceivedCommand::reveal));
    // Nothing was made if a body or the library's mesh was missing, hence the checks.
    if (projectile_) projectile_->visible = true;
    if (system_) system_->play();
}

void NodeProjectileReceivedCommand::land() {
    unschedule(bind(this, &NodeProjectileReceivedCommand::land));
    if (projectile_) {
        // Unlike a particle node's emitter, the projectile goes at once, together with its
        // particles.
        projectile_->removeFromParent();
        Scene3DUtils::cleanupParticleSystem(*projectile_);
    }
    finishNode();
}

}  // namespace engine
