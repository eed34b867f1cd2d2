#include "gui/components/screens/combat/CombatOverRewardLine.h"

#include "gui/components/core/DisplayLayers.h"
#include "platform/display/Stage.h"
#include "platform/display/TextLayout.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double STRIP_HEIGHT = 20;
/// A text that is too long for its strip breaks into this many lines at most, in the same type.
constexpr int MOST_LINES = 2;
/// Kept above and below a text of more than one line, whose strip grows to hold it.
constexpr double WRAPPED_PADDING = 1;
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
    return localizedCount("ui", "combatReward_" + kind, amount, parameters);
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
    fitText();
    strip_->setY((height() - strip_->height()) / 2);
    // Until it slides in, the strip waits just beyond the line's right edge, however wide the line grows.
    if (phase_ == Phase::Waiting || phase_ == Phase::Pending) strip_->setX(width());
    if (phase_ == Phase::Resting || phase_ == Phase::Flying) strip_->setX(0);
    if (phase_ == Phase::Pending && width() > 0) slide();
}

void CombatOverRewardLine::fitText() {
    const double room = strip_->width() - TEXT_LEFT - TEXT_RIGHT;
    if (numbers::same(room, fittedRoom_)) return;
    fittedRoom_ = room;
    text_->setWordWrap(false);
    text_->setMaxWidth(UNLIMITED);
    text_->setScale(1);
    text_->validate();
    const double needed = text_->actualWidth();
    double stripHeight = STRIP_HEIGHT;
    if (room > 0 && needed > room) {
        // Most languages say more than English, and a narrow screen leaves less room: a text too long for the strip
        // breaks into a second line in the same type as its neighbours, and the strip grows to hold both lines.
        text_->setWordWrap(true);
        text_->setMaxWidth(room);
        text_->validate();
        const double lineHeight = display::TextLayout::LINE_HEIGHT * text_->textFormat().size;
        if (text_->actualHeight() <= MOST_LINES * lineHeight + 1e-6 && text_->actualWidth() <= room + 1e-6) {
            stripHeight = std::max(STRIP_HEIGHT, text_->actualHeight() + 2 * WRAPPED_PADDING);
        } else {
            // What two lines cannot hold, such as a single long word, shrinks on one line rather than run off.
            text_->setWordWrap(false);
            text_->setMaxWidth(UNLIMITED);
            text_->setScale(room / needed);
        }
    }
    strip_->setHeight(stripHeight);
    if (stripHeight > height()) setHeight(stripHeight);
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
