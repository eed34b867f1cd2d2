#include "gui/components/screens/combat/CombatOverRewardLine.h"

#include "gui/components/core/DisplayLayers.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double STRIP_HEIGHT = 20;
constexpr double ICON_SIZE = 25;
constexpr double CHEST_ICON_SIZE = 35;
constexpr double CHEST_ICON_SHIFT = 5;
constexpr double TEXT_LEFT = 30;
constexpr double TEXT_RIGHT = 5;
/// The strip ends short of the line's right edge, which lies on the screen's.
constexpr double STRIP_MARGIN = 15;
constexpr auto CHEST = "chest";

std::string rewardText(const std::string& kind, int amount, const kernel::TextParameters& parameters) {
    const std::string specific = "combatReward_" + kind + "_" + std::to_string(amount);
    if (kernel::ResourceManager::getInstance().hasProperty("ui", specific))
        return localized("ui", specific, parameters);
    return localized("ui", "combatReward_" + kind, parameters);
}

display::Point centreOf(const display::Rect& bounds) {
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

}  // namespace

CombatOverRewardLine::CombatOverRewardLine(std::string kind, kernel::TextParameters parameters,
                                           std::string receivedTexture, std::string missedTexture, int amount,
                                           display::DisplayObject* target)
    : LayoutGroupLocaled(NoLayout{}),
      kind_(std::move(kind)),
      parameters_(std::move(parameters)),
      receivedTexture_(std::move(receivedTexture)),
      missedTexture_(std::move(missedTexture)),
      amount_(amount),
      target_(target) {
    // The chest's icon is larger than the strip: its line grows with it, so that the column's clip leaves it whole.
    setHeight(kind_ == CHEST ? CHEST_ICON_SIZE : HEIGHT);
}

void CombatOverRewardLine::initialize() {
    LayoutGroupLocaled::initialize();
    strip_ = add<LayoutGroup>(AnchorLayout{});
    strip_->setHeight(STRIP_HEIGHT);
    strip_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/combat_over_stats_background", SCALED));
    const bool chest = kind_ == CHEST;
    const double side = chest ? CHEST_ICON_SIZE : ICON_SIZE;
    icon_ = strip_->add<AtlasImageLoader>({.left = chest ? -CHEST_ICON_SHIFT : 0, .centerY = 0},
                                          amount_ > 0 ? receivedTexture_ : missedTexture_);
    icon_->setSize(side, side);
    text_ = strip_->add<Label>({.left = TEXT_LEFT, .centerY = 0}, amount_ > 0 ? "small_bold" : "small_bold_grey",
                               rewardText(kind_, amount_, parameters_));
}

void CombatOverRewardLine::draw() {
    LayoutGroupLocaled::draw();
    if (!strip_) return;
    strip_->setWidth(std::max(0.0, width() - STRIP_MARGIN));
    strip_->setY((height() - STRIP_HEIGHT) / 2);
    fitText();
    // Until it slides in, the strip waits just beyond the line's right edge, however wide the line grows.
    if (phase_ == Phase::Waiting || phase_ == Phase::Pending) strip_->setX(width());
    if (phase_ == Phase::Resting || phase_ == Phase::Flying) strip_->setX(0);
    if (phase_ == Phase::Pending && width() > 0) slide();
}

void CombatOverRewardLine::fitText() {
    // A long monster name on a narrow screen would run past the strip's end: the text shrinks to the room it has.
    text_->validate();
    const double room = strip_->width() - TEXT_LEFT - TEXT_RIGHT;
    const double needed = text_->actualWidth();
    const double scale = room > 0 && needed > room ? room / needed : 1;
    if (scale != text_->scaleX()) text_->setScale(scale);
}

double CombatOverRewardLine::stripX() const {
    return strip_ ? strip_->x() : width();
}

void CombatOverRewardLine::animate() {
    if (phase_ != Phase::Waiting) return;
    phase_ = Phase::Pending;
    if (strip_ && width() > 0) return slide();
    invalidate(Invalid::Layout);
}

void CombatOverRewardLine::slide() {
    phase_ = Phase::Sliding;
    strip_->setX(width());
    tween::to(*strip_, DURATION, {tween::x(0)}, {.onComplete = bind(this, &CombatOverRewardLine::slid)});
}

void CombatOverRewardLine::slid() {
    if (amount_ <= 0) {
        phase_ = Phase::Resting;
        return onDone.execute(amount_, kind_, target_.get());
    }
    fly();
}

void CombatOverRewardLine::fly() {
    phase_ = Phase::Flying;
    auto* layer = flightLayer();
    auto* target = target_.get();
    if (!layer || !target || !target->stage()) return landed();
    // The copy flies in the layer's space, from where the icon lies to the middle of the target.
    const display::Rect from = icon_->boundsIn(layer);
    const display::Point to = centreOf(target->boundsIn(layer));
    flying_ = make<AtlasImageLoader>(receivedTexture_);
    flying_->setSize(from.width, from.height);
    flying_->setPosition(from.x, from.y);
    flying_->setTouchable(false);
    layer->addChild(*flying_);
    tween::to(*flying_, DURATION, {tween::x(to.x - from.width / 2), tween::y(to.y - from.height / 2)},
              {.onComplete = bind(this, &CombatOverRewardLine::landed)});
}

void CombatOverRewardLine::landed() {
    removeFlyingIcon();
    phase_ = Phase::Resting;
    onDone.execute(amount_, kind_, target_.get());
}

void CombatOverRewardLine::abort() {
    if (strip_) {
        tween::killTweensOf(*strip_);
        strip_->setX(0);
    }
    removeFlyingIcon();
    phase_ = Phase::Resting;
}

void CombatOverRewardLine::removeFlyingIcon() {
    if (!flying_) return;
    tween::killTweensOf(*flying_);
    if (flying_->parent()) flying_->removeFromParent();
    flying_->dispose();
    flying_ = nullptr;
}

display::Container* CombatOverRewardLine::flightLayer() const {
    // Flying rewards pass over every screen, on the interaction layer where there is one.
    for (auto* above = parent(); above; above = above->parent()) {
        if (auto* layers = dynamic_cast<DisplayLayers*>(above)) return &layers->interactionLayer();
    }
    return stage();
}

void CombatOverRewardLine::dispose() {
    if (strip_) tween::killTweensOf(*strip_);
    removeFlyingIcon();
    onDone.dispose();
    LayoutGroupLocaled::dispose();
}

}  // namespace gui
