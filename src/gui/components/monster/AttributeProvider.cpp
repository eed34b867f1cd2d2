/*
 * Builds the tile of one monster attribute in layers, and ties its counter to the reward
 * animations. Each call for content makes one layer: the frame with its shadow, the attribute's
 * icon, the label strip, or the counter inside a callout. Only the counter's layer sets the
 * counter that registration needs, so registering before that layer exists does nothing.
 */
#include "gui/components/monster/AttributeProvider.h"

#include <cmath>

#include "gui/components/common/RewardCounter.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "kernel/utils/StringUtils.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "platform/display/Quad.h"

namespace gui {
namespace {

/// The reward kind that counts on an attribute of that kind, if any.
std::optional<kernel::AnimatedRewardE> rewardKindOf(const std::string& kind) {
    using Kind = kernel::MonsterAttributeVO;
    if (kind == Kind::HEALTH) return kernel::AnimatedRewardE::MONSTER_HEALTH;
    if (kind == Kind::REGENERATION) return kernel::AnimatedRewardE::MONSTER_REGRATE;
    if (kind == Kind::DAMAGE) return kernel::AnimatedRewardE::MONSTER_DAMAGE;
    if (kind == Kind::LUCK) return kernel::AnimatedRewardE::MONSTER_LUCK;
    // An attribute of another kind is never registered as a target.
    return std::nullopt;
}

}  // namespace

Object* AttributeProvider::vo() const {
    return attribute;
}

void AttributeProvider::setVo(Object* vo) {
    // Null or an object of another type leaves no attribute, which the other methods take as an
    // empty tile. Layers already built are not touched here.
    attribute = dynamic_cast<kernel::MonsterAttributeVO*>(vo);
}

void AttributeProvider::destructor() {
    AnimatableLayerListProvider::destructor();
    unregisterRewardAnimationParticipants();
    // Released last, since unregistering still needs the counter.
    counter_ = nullptr;
}

unsigned AttributeProvider::counterAmount() const {
    return attribute ? attribute->shownAmount() : 0;
}

std::string AttributeProvider::calloutText() const {
    if (!attribute) return {};
    // The key is made from the kind, while the number comes from the attribute's `ui()`, not from
    // the amount on the counter.
    return localized("callouts", "attribute_" + attribute->kind, {kernel::StringUtils::formatNumber(attribute->ui())});
}

Ref<DisplayObject> AttributeProvider::createContent(int layerIndex) {
    // The outer group is what the caller gets; the pictures go into the inner one, which also
    // takes the push behaviour.
    auto outer = make<LayoutGroup>(NoLayout{});
    outer->setSize(width, height);
    Ref<LayoutGroup> inner;
    if (layerIndex == 3) {
        auto callout = make<LayoutGroupCallout>(AnchorLayout{});
        auto clear = make<display::Quad>(1, 1, 0x000000);
        clear->setAlpha(0);
        callout->setBackgroundSkin(clear);
        callout->calloutDirections = CalloutPositions::Vertical;
        callout->setCallout(calloutText());
        counter_ = callout->add<RewardCounter>({.bottom = 0, .centerX = 0}, counterStyle(), true);
        counter_->setText(counterText());
        counter_->setAmount(numbers::toInt32(counterAmount()));
        inner = callout;
    } else {
        inner = make<LayoutGroup>(NoLayout{});
    }
    inner->setSize(width, height);
    outer->addChild(*inner);
    addPush(*inner);
    // Holds `inner` by reference, so it must not outlive this call. Later pictures lie over
    // earlier ones.
    const auto image = [&inner](const std::string& texture, double x, double y, double w, double h) {
        auto part = make<AtlasImageLoader>(texture, SCALED);
        part->setPosition(x, y);
        part->setSize(w, h);
        inner->addChild(*part);
    };
    switch (layerIndex) {
        case 0:
            // Reaches 5 beyond the frame on both sides and, starting 2.5 down with 5 more height,
            // 7.5 below it.
            image("hud/bkg/monster_frame_shadow", -5, 2.5, width + 10, height + 5);
            image("hud/bkg/monster_frame", 0, 0, width, height);
            break;
        case 1:
            // Without an attribute the layer stays empty but is still returned.
            if (attribute)
                image("monsterdetails/attributes/" + attribute->textureName(), ICON_INSET, ICON_INSET,
                      width - 2 * ICON_INSET, height - 2 * ICON_INSET);
            break;
        case 2:
            // Sits one inset above the bottom edge: at height 100, inset 5 and counter height 20,
            // its top would be at 75.
            image("hud/frg/mf_monstername_label", ICON_INSET, height - ICON_INSET - counterHeight(),
                  width - 2 * ICON_INSET, counterHeight());
            break;
        // Layer 3 already got its counter above.
        default: break;
    }
    return outer;
}

void AttributeProvider::registerRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    if (!attribute || !counter_ || !animator) return;
    if (const auto kind = rewardKindOf(attribute->kind)) animator->registerTarget(*counter_, *kind);
}

void AttributeProvider::unregisterRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    // Goes by the counter alone, so it still works after the attribute was replaced or cleared.
    if (counter_ && animator) animator->unregisterTarget(*counter_);
}

}  // namespace gui
