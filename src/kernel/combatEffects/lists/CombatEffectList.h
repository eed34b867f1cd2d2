#pragma once

#include <optional>

#include "kernel/combatEffects/interfaces/ICombatEffect.h"

namespace kernel {

/// The effects of one list id and type, which the status display shows as one icon.
class CombatEffectList final : public ICombatEffect {
public:
    /// The key under which the display collects the members.
    static std::string buildKey(const std::string& id, EffectTypeE type);

    CombatEffectList(std::string id, EffectTypeE type) : id_(std::move(id)), type_(type) {}

    const std::string& id() const { return id_; }
    EffectTypeE getType() const override { return type_; }
    std::string headline() const override;
    CombatEffects sources() override { return list; }
    std::string atlasName() const override { return "combat/effects"; }
    std::string textureName() const override { return id_; }
    /// That of the member that is furthest along.
    double progress() const override;
    /// That of the oldest member when it is first asked for, so that the icon keeps its place.
    std::uint32_t getEffectIndex() const override;

    CombatEffects list;

private:
    std::string id_;
    EffectTypeE type_;
    mutable std::optional<std::uint32_t> effectIndex_;
};

}  // namespace kernel
