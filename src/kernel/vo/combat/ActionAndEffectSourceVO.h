/*
 * Carries what an action shares with its effects as one aggregate, moved in at construction and
 * only read from then on. ActionVO forwards its sort index and its activity texts and numbers to
 * this object. When an effect spawns an action, the loader copies the root's aggregate through
 * `fields()`, puts in the effect's own passive animations and builds a new source from the copy,
 * so the root's source stays as it was.
 */
#pragma once

#include "kernel/enums/PlayerEnums.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "kernel/vo/common/TitleVO.h"
#include "kernel/vo/fwd.h"

namespace kernel {

class ICombatActivityVO;
class PassiveAnimations;

/// The skill, talent or item that an action and its effects come from. It never changes.
class ActionAndEffectSourceVO final : public TitleDescriptionVO, public virtual ITextureAtlasPresentation {
public:
    /// Written with designated initialisers.
    struct Fields {
        /// The equipment's sku or the item's id.
        std::string id;
        /// Null for an item.
        Weak<CombatMonsterVO> owner{};
        // A field that the caller leaves out keeps the default given here, as in `Fields{.id =
        // root.uid}`. Designators must follow the order of declaration, so reordering these
        // members breaks callers that name several.
        std::string atlasName{};
        std::string atlasNameDisabled{};
        std::string textureName{};
        UserSideE userSide = UserSideE::PRIME;
        int sortIndex = 0;
        Ref<PassiveAnimations> passiveAnimations{};
        std::string bundleName{};
        std::string resourceId{};
        std::vector<std::string> resourceData{};
        std::string activityKind{};
        std::string activitySubKind{};
        /// Below 0: unlimited.
        int activityCharges = -1;
        // The default of -1 equals what ActionVO reports when it has no source at all.
        int activityCooldownMax = -1;
        int activityDamage = -1;
        /// The action of a skill's chosen mastery.
        Ref<ICombatActivityVO> expanded{};
    };

    explicit ActionAndEffectSourceVO(Fields fields) : fields_(std::move(fields)) {}

    // For deriving a source that differs in a few fields: copy the aggregate, change the copy and
    // construct from it.
    const Fields& fields() const { return fields_; }

    const std::string& id() const { return fields_.id; }
    // Test for null before use, as `ActionVO::allowedByPreconditions` does.
    CombatMonsterVO* owner() const { return fields_.owner; }
    std::string atlasName() const override { return fields_.atlasName; }
    std::string atlasNameDisabled() const { return fields_.atlasNameDisabled; }
    std::string textureName() const override { return fields_.textureName; }
    UserSideE userSide() const { return fields_.userSide; }
    int sortIndex() const { return fields_.sortIndex; }
    PassiveAnimations* passiveAnimations() const { return fields_.passiveAnimations; }
    std::string bundleName() const override { return fields_.bundleName; }
    std::string resourceId() const override { return fields_.resourceId; }
    std::vector<std::string> resourceData() const override { return fields_.resourceData; }
    std::string activityKind() const { return fields_.activityKind; }
    std::string activitySubKind() const { return fields_.activitySubKind; }
    int activityCharges() const { return fields_.activityCharges; }
    int activityCooldownMax() const { return fields_.activityCooldownMax; }
    int activityDamage() const { return fields_.activityDamage; }
    ICombatActivityVO* expanded() const { return fields_.expanded; }

private:
    Fields fields_;
};

}  // namespace kernel
