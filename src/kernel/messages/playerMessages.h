#pragma once

#include <string>

#include "kernel/vo/fwd.h"

// Payloads of the messages about the player's settings, monsters, chests and achievements.

namespace scene3d {
class Node;
}

namespace kernel {

struct SettingsChange {
    Ref<SettingsVO> data;
    /// False while a slider is still moving.
    bool storeNow = false;
};

/// A stored reminder that a monster or a stage has something new.
struct ActiveHint {
    std::string id;
    std::string data;
};

struct OpenChestRequest {
    static constexpr int NO_REST = -1;

    Ref<ChamberSlotVO> slot;
    /// True opens the chest, false starts its unlock.
    bool collect = false;
    /// The seconds of waiting that the player pays to skip.
    int rest = NO_REST;
};

struct AchievementRewardRequest {
    std::string id;
    /// For analytics.
    std::string source;
};

struct MonsterPreviewRequest {
    Ref<MonsterVO> monster;
    /// The offer, for a monster that the player can buy.
    Ref<ProductVO> product = nullptr;
    bool combat = false;
};

struct MonsterPreviewMesh {
    Ref<scene3d::Node> mesh;
    Ref<MonsterVO> monster;
};

}  // namespace kernel
