/*
 * Carries a fight from its data to the final poses. Combat data queues the arena and monster
 * files, the ready loaders lead to a built scene and a request for a turn, and a turn's result
 * becomes a tree whose root nodes go out as messages to the node commands. CombatDataProxy holds
 * the data, the loading flag and the reason the fight ended; Scene3DProxy holds the slots and the
 * current turn result. The turn commands are mapped as one table, so the fight's end can remove
 * them together and a replay can restore them before it requests new data.
 */
#include "engine/controller/combat/CombatCommands.h"

#include "engine/EngineNotifications.h"
#include "engine/controller/nodes/NodeCommands.h"
#include "engine/model/assets3d/EnvironmentProxy.h"
#include "engine/model/assets3d/MonstersProxy.h"
#include "engine/model/scene/CombatCameraProxy.h"
#include "engine/model/scene/CombatDataProxy.h"
#include "engine/model/scene/Scene3DProxy.h"
#include "engine/model/scene/SkyboxProxy.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Asset3DManager.h"
#include "engine/utils/Scene3DUtils.h"
#include "kernel/combat/AnimationList.h"
#include "kernel/combat/CombatTimings.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/log/DebugUtils.h"
#include "kernel/log/Logger.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/combat/MonsterScreenPositionVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/combat/TurnTrend.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "libraries/animationTree/AnimationLog.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "platform/core/text.h"
#include "platform/mvc/CommandTable.h"
#include "platform/runtime/EventLoop.h"
#include "platform/scene3d/animation/AnimationController.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"

namespace engine {
namespace {

using kernel::KernelNotifications;
using libraries::AnimationNodeConstants;
using mvc::kernelRow;
using mvc::localRow;

// Name of a child in a monster's slot that ChangeMonsterCommand passes over when it looks for the
// model on show.
constexpr auto CAPTURE_TEMPLATE = "captureTemplate";
// Just long enough for the running call to return before a skipped or empty tree reports its end
// from the event loop.
constexpr double SKIP_DELAY_MS = 1;

// AnimationNodeReceivedCommand answers a kernel message and sends the node on as one of the local
// node messages, which the rows at the end of this table catch. A new node kind therefore needs a
// row here as well as a branch there.
const mvc::CommandTable TURN_COMMANDS{
    kernelRow<ResponseCombatDataCommand>(KernelNotifications::RESPONSE_COMBAT_DATA),
    kernelRow<CombatAssetsLoadedCommand>(KernelNotifications::COMBAT_ASSETS_LOADED),
    kernelRow<AttackResponseReceivedCommand>(KernelNotifications::RESPONSE_ATTACK),
    kernelRow<AnimationNodeReceivedCommand>(KernelNotifications::ANIMATION_NODE_RECEIVED),
    kernelRow<RoundCompleteCommand>(KernelNotifications::ROUND_COMPLETE),
    kernelRow<RequestMonster2DPointCommand>(KernelNotifications::REQUEST_MONSTER_2D_POINT),
    kernelRow<UpdateEffectsInModulesCommand>(KernelNotifications::UPDATE_EFFECTS_IN_MODULES),
    localRow<ChangeMonsterCommand>(EngineNotifications::CHANGE_MONSTER),
    localRow<Node2DReceivedCommand>(AnimationNodeConstants::NODE_2D_RECEIVED),
    localRow<Node3DReceivedCommand>(AnimationNodeConstants::NODE_3D_RECEIVED),
    localRow<NodeParticleReceivedCommand>(AnimationNodeConstants::NODE_PARTICLE_RECEIVED),
    localRow<NodeProjectileReceivedCommand>(AnimationNodeConstants::NODE_PROJECTILE_RECEIVED),
    localRow<NodeMoverReceivedCommand>(AnimationNodeConstants::NODE_MOVER_RECEIVED),
    localRow<NodeSplitReceivedCommand>(AnimationNodeConstants::NODE_SPLIT_RECEIVED),
    localRow<NodeTextReceivedCommand>(AnimationNodeConstants::NODE_TEXT_RECEIVED),
    localRow<NodeTriggerReceivedCommand>(AnimationNodeConstants::NODE_TRIGGER_RECEIVED),
};

// Gives "wolf" for "a/b/wolf". Without a slash, rfind returns npos and adding 1 wraps it to 0, so
// the whole path is kept. The returned reference is the caller's own string.
const std::string& lastPathPart(const std::string& path, std::string& out) {
    out = path.substr(path.rfind('/') + 1);
    return out;
}

}  // namespace

void mapTurnCommands(const mvc::Actor& actor) {
    TURN_COMMANDS.map(actor);
}

void unmapTurnCommands(const mvc::Actor& actor) {
    TURN_COMMANDS.unmap(actor);
}

// Scene loading

void ResponseCombatDataCommand::execute(kernel::CombatDataVO* data) {
    // Stored before the checks, so a later message still replaces the data, or clears it with
    // null, even though nothing is queued again.
    CombatDataProxy& combat = proxy<CombatDataProxy>();
    combat.setCombatData(data);
    if (combat.loading3D || !data || !data->location) return;
    // Raised before the first file is queued, so further data messages of the same fight leave
    // here early. CombatReplayCommand lowers it for the next load.
    combat.loading3D = true;
    kernel::DebugUtils::addTimeLog("loading 3D", this);

    proxy<SkyboxProxy>().setSkybox(data->location);
    Asset3D::enqueueAtlas("assets/{D}x/3d-stages/" + data->location->resourceId());
    auto& arenas = proxy<EnvironmentProxy>();
    auto& monsters = proxy<MonstersProxy>();
    arenas.addToLoad(data->location->presentation3d());
    // Whole teams are queued, not just the two active monsters, because ChangeMonsterCommand takes
    // a replacement's model from the same proxy in mid-fight and shows nothing new without it.
    for (const kernel::CombatMonsterTeamVO* team : {data->playerTeam.get(), data->opponentTeam.get()}) {
        if (!team) continue;
        for (const auto& member : team->members()) {
            if (!member->monster) continue;
            monsters.addToLoad(member->monster->path3D());
            monsters.addToLoad(member->monster->pathProperties());
        }
    }
    // Loading starts only after both lists are filled.
    arenas.loadQueue();
    monsters.loadQueue();
}

// Arena and monsters load separately, so this may run while one of them is still busy. It then
// leaves without a trace in the scene, and the message that finds both ready does the building.
void CombatAssetsLoadedCommand::execute() {
    auto& arenas = proxy<EnvironmentProxy>();
    auto& monsters = proxy<MonstersProxy>();
    if (!arenas.assetsReady() || !monsters.assetsReady()) {
        kernel::DebugUtils::addTimeLog("assets still loading: " + std::to_string(Asset3D::manager().numQueuedAssets()),
                                       this);
        return;
    }
    // A replay clears the data, so a load that ends before the new data has arrived stops here.
    const kernel::CombatDataVO* data = proxy<CombatDataProxy>().combatData();
    if (!data || !data->location) return;
    kernel::DebugUtils::addTimeLog("all assets loaded", this);
    sendKernel(KernelNotifications::ROUND_COMBAT_PROGRESS);
    // Stays true until the monsters are placed. Nothing between here and the matching false may
    // return early, or the pending state would remain set.
    sendKernel(KernelNotifications::SET_COMBAT_PRELOAD_PENDING, true);

    Scene3DProxy& scene = proxy<Scene3DProxy>();
    scene3d::Mesh& skybox = proxy<SkyboxProxy>().getSkybox();
    kernel::DebugUtils::addTimeLog("build scene", this);
    // An arena that already stands is kept together with its skybox and camera, and only the
    // monsters are placed anew.
    if (!scene.currentArena()) {
        scene.scene().addChild(skybox);
        CombatCameraProxy& camera = proxy<CombatCameraProxy>();
        scene.addCamera(camera.camera());
        if (const Ref<scene3d::Group> arena = arenas.getObjectByPath(data->location->presentation3d())) {
            camera.setupCamera(*arena);
            Scene3DUtils::initSceneAnimations(*arena);
            scene.addArena(*arena);
        } else {
            kernel::Logger::instance().log(kernel::LogLevelE::ERROR, this,
                                           "arena not loaded: " + data->location->presentation3d());
        }
    }
    kernel::DebugUtils::addTimeLog("scene done -> add monsters", this);
    kernel::CombatMonsterVO* player = data->playerActive();
    kernel::CombatMonsterVO* opponent = data->opponentActive();
    if (player) placeMonster(Scene3DProxy::PLAYER, *player, false);
    if (opponent) {
        // If both active monsters have the same sku, the opponent asks for a copy, so that one
        // model need not stand in two slots. The player's monster is placed first and uses the
        // original.
        const bool sameKind =
            player && player->monster && opponent->monster && player->monster->sku() == opponent->monster->sku();
        placeMonster(Scene3DProxy::OPPONENT, *opponent, sameKind);
    }
    // Covers the waiting members too, so their textures are prepared before a change of monster
    // brings them in.
    for (const kernel::CombatMonsterTeamVO* team : {data->playerTeam.get(), data->opponentTeam.get()}) {
        if (!team) continue;
        for (const auto& member : team->members()) {
            if (member->monster) MonstersProxy::prepareTextures(*member->monster);
        }
    }
    kernel::DebugUtils::addTimeLog("monsters done", this);
    sendKernel(KernelNotifications::SET_COMBAT_PRELOAD_PENDING, false);
    sendKernel(KernelNotifications::REQUEST_TURN);
    // Sent last, when arena and monsters are in place. During a replay CombatReplayDoneCommand
    // waits for this message to start the fight.
    send(EngineNotifications::ENGINE_SCREEN_READY);
}

// Empties the slot before it asks for the model, so a monster that failed to load leaves an empty
// slot and a log entry, while the rest of the scene is still built.
void CombatAssetsLoadedCommand::placeMonster(const char* slot, kernel::CombatMonsterVO& monster, bool copy) {
    Scene3DProxy& scene = proxy<Scene3DProxy>();
    scene3d::Group* group = scene.getGroupBySlot(slot);
    if (!group || !monster.monster) return;
    group->removeAllChildren();
    const Ref<scene3d::Group> model = proxy<MonstersProxy>().getMonsterByPath(*monster.monster, copy);
    if (!model) {
        kernel::Logger::instance().log(kernel::LogLevelE::ERROR, this,
                                       "monster model not loaded: " + monster.monster->path3D());
        return;
    }
    scene.updateMonsterMesh(slot, *model);
    group->addChild(*model);
    // The std::string makes this a comparison of text rather than of pointers.
    kernel::DebugUtils::addTimeLog(
        std::string(slot) == Scene3DProxy::PLAYER ? "added player monster" : "added opponent monster", this);
}

void ChangeMonsterCommand::execute(kernel::CombatMonsterTeamVO* team) {
    kernel::CombatMonsterVO* incoming = team ? team->active() : nullptr;
    if (!incoming || !incoming->monster) return;
    // The side follows from the incoming monster's ownership, as the message carries only the
    // team.
    const bool isUser = incoming->monster->ownership == kernel::OwnershipE::USER;
    const char* slot = isUser ? Scene3DProxy::PLAYER : Scene3DProxy::OPPONENT;
    Scene3DProxy& scene = proxy<Scene3DProxy>();
    scene3d::Group* group = scene.getGroupBySlot(slot);
    if (!group) return;
    // Finds the model on show: the first child that is not the capture template.
    const scene3d::Node* shown = nullptr;
    for (const auto& child : group->children()) {
        if (child->name != CAPTURE_TEMPLATE) {
            shown = child;
            break;
        }
    }
    std::string incomingName;
    // A model bears the last part of its path as its name, so an equal name means the monster is
    // already there. A slot without a model also ends here, since the first model is placed by
    // CombatAssetsLoadedCommand.
    if (!shown || shown->name == lastPathPart(incoming->monster->path3D(), incomingName)) return;

    scene.cleanupMonsterBySlot(slot);
    const kernel::CombatDataVO* data = proxy<CombatDataProxy>().combatData();
    // The active monster on the opposite side. If it shares the newcomer's sku, its model is in
    // use and the newcomer needs a copy.
    const kernel::CombatMonsterVO* other = data ? (isUser ? data->opponentActive() : data->playerActive()) : nullptr;
    const bool copy = other && other->monster && other->monster->sku() == incoming->monster->sku();
    const Ref<scene3d::Group> model = proxy<MonstersProxy>().getMonsterByPath(*incoming->monster, copy);
    if (!model) return;
    scene.updateMonsterMesh(slot, *model);
    group->addChild(*model);
    kernel::SoundManager::instance().playFX("combat_screen_monster_emerge", kernel::SoundManager::GUI_GROUP);
}

// Camera cues

void CombatVisibleCommand::execute() {
    proxy<CombatCameraProxy>().enterScene();
}

void RoundCompleteCommand::execute() {
    proxy<CombatCameraProxy>().resetPosition();
}

// Sends no answer if the key has no body or the camera is not yet part of a scene, so the asker
// must not count on one.
void RequestMonster2DPointCommand::execute(const std::string& key) {
    scene3d::Mesh* body = proxy<Scene3DProxy>().getMonsterMeshFor(key);
    const auto* camera = findProxy<CombatCameraProxy>();
    if (!body || !camera || !camera->camera().scene()) return;
    const scene3d::Camera& eye = camera->camera();
    const scene3d::BoundingBox box = Scene3DUtils::getBoundingBox(*body);
    // Takes a point in the body's own space through world space to a screen pixel.
    const auto project = [&](const scene3d::Vec3& local) {
        const scene3d::Vec2 pixel = eye.project(body->localToWorld(local));
        return display::Point{pixel.x, pixel.y};
    };
    // The mesh's z axis runs along its height, so the box's z limits give head and feet, while the
    // origin gives the reference point.
    sendKernel(KernelNotifications::RESPONSE_MONSTER_2D_POINT,
               kernel::MonsterScreenPositionVO{.screenName = key,
                                               .point = project({0, 0, 0}),
                                               .top = project({0, 0, box.max.z}),
                                               .bottom = project({0, 0, box.min.z})});
}

// Turn animation

Ref<libraries::AnimationTreeVO> AttackResponseReceivedCommand::passiveTree(const std::string& entry,
                                                                           libraries::AnimationTreeVO& action) {
    // "a|b|burn" gives source a, target b and name burn. With a single part, that part is both
    // source and name and the target stays empty.
    const auto parts = text::split(entry, "|");
    const std::string source = parts.empty() ? std::string{} : parts.front();
    const std::string target = parts.size() > 1 ? parts[1] : std::string{};
    const std::string name = parts.empty() ? std::string{} : parts.back();
    const auto tree = libraries::AnimationTreeVO::getObject(action.data(), name, "animations-" + name, source, target);
    // This tree stands last in the chain, so it takes over the action's completion callback, and
    // with it the report that the turn's animation has ended.
    tree->buildTree(kernel::ActionVO::loadedAnimation(name), action.treeCompleteCallback());
    tree->setSkipTree(action.skipTree());
    return tree;
}

// Stores the result first, even a null one, because Node2DReceivedCommand reads the turn's source
// from the scene proxy.
void AttackResponseReceivedCommand::execute(kernel::TurnActionResultVO* result) {
    proxy<Scene3DProxy>().turnResult = result;
    if (!result || !result->animationTree) return;

    mergePassiveAnimations(*result);
    // Taken only after the merge, which may have put another tree in front of the action.
    libraries::AnimationTreeVO& first = *result->animationTree;
    // A skipped first tree leaves before the camera moves and before TURN_ANIMATION_START is sent.
    if (first.isActive() && first.skipTree()) return skip(*result, first);
    const std::string_view trend = result->turnTrend();
    aimCamera(*result, trend);
    sendKernel(KernelNotifications::TURN_ANIMATION_START, result);
    startTree(first, std::string(trend));
}

// Swaps the shared waiting list for an empty one, so an entry is played in one turn and not again
// in the next. Without a marker every entry counts as coming before the action.
AttackResponseReceivedCommand::Passives AttackResponseReceivedCommand::takePassiveAnimations() {
    Passives passives;
    bool markerSeen = false;
    for (const std::string& entry : std::exchange(kernel::PassiveAnimations::animations(), {})) {
        // The marker must be the whole last part. With a marker M, both "M" and "a|b|M" match, but
        // "a|b|xM" does not, because the character in front of M is no separator.
        const bool isMarker =
            entry.ends_with(kernel::PassiveAnimations::ACTION_MARKER) &&
            (entry.size() == std::string_view(kernel::PassiveAnimations::ACTION_MARKER).size() ||
             entry[entry.size() - std::string_view(kernel::PassiveAnimations::ACTION_MARKER).size() - 1] == '|');
        // The marker only divides the list and is not itself played.
        if (isMarker) {
            markerSeen = true;
            continue;
        }
        (markerSeen ? passives.after : passives.before).push_back(entry);
    }
    return passives;
}

// Puts one passive animation in front of a tree. It hands over startTree as the way to begin a
// tree, so the tree beneath passes through the same checks for a finished fight, a skip and a
// sound.
Ref<libraries::AnimationTreeVO> AttackResponseReceivedCommand::stackPassive(libraries::AnimationTreeVO& tree,
                                                                            const std::string& entry) {
    const auto parts = text::split(entry, "|");
    return libraries::StackedAnimationTreeVO::getObject(
        tree, kernel::ActionVO::loadedAnimation(parts.back()), parts.back(), parts.front(),
        parts.size() > 1 ? parts[1] : std::string{}, bind(this, &AttackResponseReceivedCommand::startTree));
}

// Builds from the end to the front, because stacking puts a tree before what is already there.
// Entries P1, P2, marker, P3, P4 around an action A first give P3-P4, then A-P3-P4, then P2 and at
// last P1 in front, so they play as P1, P2, A, P3, P4.
void AttackResponseReceivedCommand::mergePassiveAnimations(kernel::TurnActionResultVO& result) {
    const Passives passives = takePassiveAnimations();
    const std::vector<std::string>& before = passives.before;
    const std::vector<std::string>& after = passives.after;
    if (!before.empty() || !after.empty()) {
        libraries::AnimationLog::add(std::string("merging"), static_cast<double>(before.size()), std::string("+"),
                                     static_cast<double>(after.size()),
                                     std::string("passive animations around the active animation"));
    }
    // Holds on to the action itself, since result.animationTree is replaced below.
    const Ref<libraries::AnimationTreeVO> action = result.animationTree;
    if (!after.empty()) {
        Ref<libraries::AnimationTreeVO> chain = passiveTree(after.back(), *action);
        // The last entry already ends the chain, so stacking begins with the one before it. The
        // list is not empty here, which keeps rbegin() + 1 within range.
        for (auto entry = after.rbegin() + 1; entry != after.rend(); ++entry) chain = stackPassive(*chain, *entry);
        result.animationTree = libraries::WrappedAnimationTreeVO::getObject(
            *action, *chain, bind(this, &AttackResponseReceivedCommand::startTree));
    }
    for (auto entry = before.rbegin(); entry != before.rend(); ++entry) {
        result.animationTree = stackPassive(*result.animationTree, *entry);
    }
}

// Gives the tree the trend and the reset callback that startTree would have set, but sends out no
// nodes; the timer alone completes it.
void AttackResponseReceivedCommand::skip(kernel::TurnActionResultVO& result, libraries::AnimationTreeVO& first) {
    libraries::AnimationLog::add(std::string("skip animation tree"));
    // The trees after a skipped action still play their branches for the turn's trend.
    first.setTrend(result.turnTrend());
    first.setResetMonsters(bind(this, &AttackResponseReceivedCommand::resetMonsters));
    // The member keeps the tree alive until the timer fires.
    skipped_ = &first;
    runtime::setTimeout(bind(this, &AttackResponseReceivedCommand::completeSkipped), SKIP_DELAY_MS);
}

void AttackResponseReceivedCommand::aimCamera(kernel::TurnActionResultVO& result, std::string_view trend) {
    const kernel::ActionVO* actionVO = result.action();
    // Any one of the three cases is enough, and the item counts whatever the trend is.
    const bool closeView = (actionVO && actionVO->kind == kernel::MonsterSkillKindE::FUNCTIONAL_ITEM) ||
                           trend == kernel::TurnTrend::CRITICAL || trend == kernel::TurnTrend::DODGE;
    auto* camera = findProxy<CombatCameraProxy>();
    if (!camera) return;
    // Without a source there is nobody to close in on, so even a critical hit falls back to the
    // overview.
    if (closeView && result.getSource()) {
        camera->playNormal(result.getSource()->presentation);
    } else {
        camera->resetPosition();
    }
}

void AttackResponseReceivedCommand::completeSkipped() {
    // The member is emptied before the callback runs, because the callback may start the next
    // tree, and startTree fills skipped_ again if that tree has no nodes. The local reference
    // keeps this tree alive meanwhile.
    const Ref<libraries::AnimationTreeVO> tree = std::exchange(skipped_, nullptr);
    // A fight that ended meanwhile has released the tree, and nobody waits for it any more.
    if (!tree || proxy<CombatDataProxy>().overReason || !tree->data()) return;
    tree->triggerCallback();
}

// Begins the first tree and, as a callback, the trees stacked or wrapped with it. One that comes
// due after the fight has ended does nothing.
void AttackResponseReceivedCommand::startTree(libraries::AnimationTreeVO& tree, std::string trend) {
    if (proxy<CombatDataProxy>().overReason) return;
    libraries::AnimationLog::add(std::string("perform animation tree"), tree.name());
    // Both are set before the skip check, so a tree that is skipped also has them when its
    // callback runs.
    tree.setResetMonsters(bind(this, &AttackResponseReceivedCommand::resetMonsters));
    tree.setTrend(trend);
    if (tree.isActive() && tree.skipTree()) {
        libraries::AnimationLog::add(std::string("skip animation tree"));
        return tree.triggerCallback();
    }
    if (!tree.soundId().empty()) {
        auto& sound = kernel::SoundManager::instance();
        // Stopping first makes a sound that is still running start afresh instead of overlapping
        // itself.
        sound.stopFX(tree.soundId(), kernel::SoundManager::COMBAT_GROUP);
        sound.playFX(tree.soundId(), kernel::SoundManager::COMBAT_GROUP);
    }
    libraries::AnimationLog::add(std::string("animate animation tree"), tree.name(), trend);
    // A local list, so the loop below does not walk the tree's own one while nodes are being
    // started.
    const libraries::AnimationNodeList roots = tree.root();
    if (roots.empty()) {
        // A description without nodes would otherwise never report its end, and the fight would stand still.
        skipped_ = &tree;
        runtime::setTimeout(bind(this, &AttackResponseReceivedCommand::completeSkipped), SKIP_DELAY_MS);
        return;
    }
    // The roots are sent one after the other without waiting, so they run side by side. Their
    // delays alone set them apart.
    for (const auto& root : roots) sendKernel(KernelNotifications::ANIMATION_NODE_RECEIVED, root.get());
}

// Undoes what mover nodes have done to position and rotation. The scale is left as it is.
void AttackResponseReceivedCommand::resetMonsters() {
    Scene3DProxy& scene = proxy<Scene3DProxy>();
    for (const char* slot : {Scene3DProxy::PLAYER, Scene3DProxy::OPPONENT}) {
        scene3d::Group* group = scene.getGroupBySlot(slot);
        if (!group) continue;
        for (const auto& child : group->children()) {
            // Other children, such as an emitter's mesh, are passed over; the loop ends after the
            // first group, which is the model.
            if (!dynamic_cast<scene3d::Group*>(child.get())) continue;
            child->transform.position = scene3d::Vec3(0);
            child->transform.rotation = scene3d::Vec3(0);
            break;
        }
    }
}

void AnimationNodeReceivedCommand::execute(libraries::AnimationNodeVO* node) {
    if (!node) return;
    // A timer or callback may still deliver a node whose tree has been released. It has no
    // description to play from, so it is logged and dropped.
    if (node->isReleased() || node->node().isNull()) {
        const libraries::AnimationTreeVO* tree = node->tree();
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this,
                                       "tried to execute an node without json data: " + std::string(node->type()) +
                                           "; " + (tree ? tree->name() : std::string("null")));
        return;
    }
    using Node = libraries::AnimationNodeVO;
    // The static_casts below check nothing at run time, so a type tag must belong to exactly the
    // class its branch names.
    const std::string_view type = node->type();
    if (type == Node::TYPE_3D)
        return send(AnimationNodeConstants::NODE_3D_RECEIVED, static_cast<libraries::AnimationNode3D*>(node));
    if (type == Node::TYPE_2D)
        return send(AnimationNodeConstants::NODE_2D_RECEIVED, static_cast<libraries::AnimationNode2D*>(node));
    if (type == Node::TYPE_PARTICLES) {
        return send(AnimationNodeConstants::NODE_PARTICLE_RECEIVED,
                    static_cast<libraries::AnimationNodeParticles*>(node));
    }
    if (type == Node::TYPE_MOVER)
        return send(AnimationNodeConstants::NODE_MOVER_RECEIVED, static_cast<libraries::AnimationNodeMover*>(node));
    if (type == Node::TYPE_PROJECTILE) {
        return send(AnimationNodeConstants::NODE_PROJECTILE_RECEIVED,
                    static_cast<libraries::AnimationNodeProjectile*>(node));
    }
    if (type == Node::TYPE_SPLIT)
        return send(AnimationNodeConstants::NODE_SPLIT_RECEIVED, static_cast<libraries::AnimationNodeSplit*>(node));
    if (type == Node::TYPE_TEXT)
        return send(AnimationNodeConstants::NODE_TEXT_RECEIVED, static_cast<libraries::AnimationNodeText*>(node));
    if (type == Node::TYPE_TRIGGER) {
        return send(AnimationNodeConstants::NODE_TRIGGER_RECEIVED, static_cast<libraries::AnimationNodeTrigger*>(node));
    }
    // A kind that has no branch above ends here with a log entry.
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this, "Unknown node type found: " + std::string(type));
}

// End of the fight

void ResponseCombatResultCommand::playFinal(const char* slot, const kernel::CombatMonsterVO* monster,
                                            const std::string& label) {
    // A slot without a model or controller is passed over, sound included.
    const scene3d::Group* group = proxy<Scene3DProxy>().getGroupBySlot(slot);
    scene3d::AnimationController* controller = group ? Scene3DUtils::getAnimationController(*group) : nullptr;
    if (!controller) return;
    controller->setLooping(false);
    controller->resetPlaybackWindow();
    // The window runs from the label to its stop label, for example from "win_0" to "win_0_stop".
    // The window of the last turn's set is dropped just before.
    controller->setPlaybackWindow(label, label + "_stop");
    Scene3DUtils::setFastPlayback(*controller, false);
    if (monster && monster->monster) {
        kernel::SoundManager::instance().playFX(monster->monster->preBoneSound() + label, monster->monster->sku());
    }
    controller->play();
}

// A missing result is treated like a defeat.
void ResponseCombatResultCommand::execute(kernel::CombatResultVO* result) {
    const kernel::CombatDataVO* data = proxy<CombatDataProxy>().combatData();
    const kernel::CombatMonsterVO* player = data ? data->playerActive() : nullptr;
    const kernel::CombatMonsterVO* opponent = data ? data->opponentActive() : nullptr;
    if (result && result->won) {
        // A caught opponent is not beaten down, so it plays "win_0" like the player's monster.
        playFinal(Scene3DProxy::OPPONENT, opponent, opponent && opponent->isCaught ? "win_0" : "lose_0");
        playFinal(Scene3DProxy::PLAYER, player, "win_0");
    } else {
        playFinal(Scene3DProxy::PLAYER, player, "lose_0");
        playFinal(Scene3DProxy::OPPONENT, opponent, "win_0");
    }
    if (auto* camera = findProxy<CombatCameraProxy>()) camera->playWin();
}

// Records the reason before the trees are dropped, so a pending startTree or completeSkipped finds
// the fight over and stops.
void CombatOverCommand::execute(const std::string& reason) {
    proxy<CombatDataProxy>().overReason = reason;
    libraries::AnimationTreeVO::dumpActives();
    unmapTurnCommands(*this);
}

void CombatReplayCommand::execute() {
    // Tweens and delayed calls of the old fight go first, so none of them can reach into the new
    // one.
    kernel::CombatTimings::killTweens();
    kernel::CombatTimings::killCalls();
    CombatDataProxy& combat = proxy<CombatDataProxy>();
    // The three states must be reset together: old data would let a late load build the scene, a
    // remaining reason would make startTree refuse each tree, and a raised loading flag would keep
    // the new files from being queued.
    combat.setCombatData(nullptr);
    combat.overReason.reset();
    combat.loading3D = false;
    proxy<CombatCameraProxy>().arrangeStartCamera();
    // Must come before the request at the end, since the table holds the command that receives the
    // new combat data.
    mapTurnCommands(*this);
    map<CombatReplayDoneCommand>(EngineNotifications::ENGINE_SCREEN_READY);
    sendKernel(KernelNotifications::COMBAT_PROGRESS, 1.0);
    sendKernel(KernelNotifications::REQUEST_COMBAT_DATA);
}

// Removes its own mapping first, so it runs once per replay, and then lets the fight begin on the
// finished scene.
void CombatReplayDoneCommand::execute() {
    unmap(EngineNotifications::ENGINE_SCREEN_READY);
    sendKernel(KernelNotifications::COMBAT_START);
}

}  // namespace engine
