/*
 * Shows a power value on a badge and keeps the badge's text, callout and textures in step with it.
 * The setters store the value and invalidate; draw does the work once the children exist, and the
 * text and texture getters read back what the children hold.
 */
#include "gui/components/monster/MonsterPowerComponent.h"

#include <cmath>

#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/decorators/PushDecorator.h"
#include "kernel/utils/StringUtils.h"

namespace gui {
namespace {

// Returned by reference while the badge or an image does not exist.
const std::string NONE;

}  // namespace

MonsterPowerComponent::MonsterPowerComponent() : LayoutGroupLocaled(AnchorLayout{}) {}

void MonsterPowerComponent::initialize() {
    LayoutGroupLocaled::initialize();
    badge_ = make<LayoutGroupCallout>(HorizontalLayout{.padding = Insets::sides(LABEL_MARGIN)});
    badge_->setHeight(HEIGHT);
    background_ = make<AtlasImageLoader>("hud/frg/monster_power_frame", SCALED);
    badge_->setBackgroundSkin(background_);
    label_ = badge_->add<Label>("small_bold");
    push_ = add<PushDecorator>({.top = 0, .left = 0}, *badge_, PushDecorator::Horizontal::Center,
                               PushDecorator::Vertical::Top);
    icon_ = make<AtlasImageLoader>("hud/icons/icon_monsterpower");
    icon_->setScale(ICON_SCALE);
    addChild(*icon_);
}

void MonsterPowerComponent::dispose() {
    LayoutGroupLocaled::dispose();
    badge_ = nullptr;
    push_ = nullptr;
    background_ = nullptr;
    label_ = nullptr;
    icon_ = nullptr;
}

void MonsterPowerComponent::setPower(double power) {
    power_ = power;
    invalidate(Invalid::Data);
}

void MonsterPowerComponent::setIsEnabled(bool enabled) {
    LayoutGroupLocaled::setIsEnabled(enabled);
    // The textures chosen in draw depend on the enabled state, so a change has to mark the data
    // invalid.
    invalidate(Invalid::Data);
}

void MonsterPowerComponent::draw() {
    // With a NaN power the whole block is skipped, so the textures keep their old state too.
    if (isInvalid(Invalid::Data) && badge_ && !std::isnan(power_)) {
        label_->setText(numbers::toText(power_));
        std::string callout = localized("callouts", "monsterPower", {kernel::StringUtils::formatNumber(power_)});
        // The second paragraph appears only for a real difference: original 120 and power 150 add
        // it, 150 and 150 or an unset original do not.
        if (!std::isnan(original) && original != power_)
            callout += "\n\n" + localized("callouts", "attributeCombatModifications",
                                          {kernel::StringUtils::formatNumber(original),
                                           kernel::StringUtils::formatNumber(power_)});
        badge_->setCallout(callout);
        const bool enabled = isEnabled();
        background_->setTextureName(enabled ? "hud/frg/monster_power_frame" : "hud/frg/monster_power_frame_grey");
        icon_->setTextureName(enabled ? "hud/icons/icon_monsterpower" : "hud/icons_grey/icon_monsterpower");
    }
    LayoutGroupLocaled::draw();
    // Centres the icon on the component's left edge: an icon 10 wide starts at -5.
    if (icon_) icon_->setPosition(-icon_->width() / 2, (HEIGHT - icon_->height()) / 2);
}

std::string MonsterPowerComponent::text() const {
    return label_ ? label_->text() : std::string();
}

const std::string& MonsterPowerComponent::callout() const {
    return badge_ ? badge_->callout() : NONE;
}

const std::string& MonsterPowerComponent::backgroundTexture() const {
    return background_ ? background_->textureName() : NONE;
}

const std::string& MonsterPowerComponent::iconTexture() const {
    return icon_ ? icon_->textureName() : NONE;
}

}  // namespace gui
