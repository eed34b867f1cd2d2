/*
 * Serves monster previews in two separate steps: one command queues a monster's model and
 * properties and starts the load, the other looks the model up and sends it on. A null monster is
 * ignored by both.
 */
#include "engine/controller/preview/PreviewCommands.h"

#include "engine/model/assets3d/MonstersProxy.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/scene3d/graph/Node.h"

namespace engine {

void ShowPreviewMonsterCommand::execute(kernel::MonsterVO* monster) {
    if (!monster) return;
    auto& monsters = proxy<MonstersProxy>();
    monsters.addToLoad(monster->path3D());
    monsters.addToLoad(monster->pathProperties());
    monsters.loadQueue();
}

void RequestPreviewMonsterMeshCommand::execute(kernel::MonsterVO* monster) {
    if (!monster) return;
    // No copy is asked for, so the receiver gets the cached model itself.
    const Ref<scene3d::Group> model = proxy<MonstersProxy>().getMonsterByPath(*monster);
    if (!model) return;
    sendKernel(kernel::KernelNotifications::RESPONSE_3D_PREVIEW_MONSTER_MESH,
               kernel::MonsterPreviewMesh{.mesh = model, .monster = monster});
}

}  // namespace engine
