#include "gui/components/screens/combat/CombatOverScreen.h"

#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "kernel/enums/MonsterEnums.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/CombatLocationVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double BACKDROP_ALPHA = 0.7;
constexpr double BACKDROP_SECONDS = 1;
constexpr double BAR_HEIGHT = 30;
constexpr double BAR_SECONDS = 0.5;
constexpr double LINE_HEIGHT = 20;
constexpr double LINE_WIDTH = 200;
constexpr double ICON_SIZE = 25;
constexpr double FADE_SECONDS = 0.25;
constexpr double LOCATION_SCALE = 2.0 / 3;
constexpr double CHEST_WIDTH = 60;
constexpr double CHEST_HEIGHT = 55;

std::string rewardText(const std::string& kind, int amount, const kernel::TextParameters& parameters) {
    const std::string specific = "combatReward_" + kind + "_" + std::to_string(amount);
    if (kernel::ResourceManager::getInstance().hasProperty("ui", specific))
        return localized("ui", specific, parameters);
    return localized("ui", "combatReward_" + kind, parameters);
}

}  // namespace

CombatOverScreen::CombatOverScreen() {
    withBack_ = false;
}

std::vector<std::string> CombatOverScreen::listAtlasInterest() const {
    return {"assets/{X}/chests",      "assets/{X}/combat",
            "assets/{X}/fi",          "assets/{X}/locations_" + continentId_,
            "assets/{X}/map",         "assets/{X}/monstercards",
            "assets/{X}/monsterstuff"};
}

void CombatOverScreen::initialize() {
    Screen::initialize();
    auto backdrop = make<display::Quad>(1, 1, 0x000000);
    backdrop->setAlpha(0);
    setBackgroundSkin(backdrop);
    backdrop_ = backdrop;
    tween::to(*backdrop, BACKDROP_SECONDS, {tween::alpha(BACKDROP_ALPHA)});

    setLayout(AnchorLayout{});
    auto body = add<LayoutGroup>({.top = 0, .right = 0, .bottom = BAR_HEIGHT, .left = 0},
                                 HorizontalLayout{.verticalAlign = VAlign::Middle});
    left_ = body->add<LayoutGroup>(
        percent(50, 100),
        VerticalLayout{.gap = 10, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    lines_ = body->add<LayoutGroup>(percent(50), VerticalLayout{.gap = 3, .horizontalAlign = HAlign::Left});
    buttonBar_ = add<LayoutGroup>(
        {.right = 0, .bottom = -BAR_HEIGHT, .left = 0},
        HorizontalLayout{.gap = 10, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    buttonBar_->setHeight(BAR_HEIGHT);
    buttonBar_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/filter_background", SCALED));
    buttonBar_->setAlpha(0);
    again_ = make<TutorialButton>("COMBAT_OVER_AGAIN_BUTTON", "primary_green", localized("ui", "buttonLabelPlayAgain"));
    again_->setName("COMBAT_OVER_AGAIN_BUTTON");
    again_->setSize(135, 25);
    again_->setDefaultIcon(make<AtlasImageLoader>("hud/icons/replay").get());
    again_->on(TRIGGERED).add(bind(this, [this] { buttonTapped(onAgain); }));
    againDecorator_ = make<PrimaryDecorator>(*again_);
    againDecorator_->setActive(false);
    buttonBar_->place(*againDecorator_, {});
    map_ = make<TutorialButton>("COMBAT_OVER_MAP_BUTTON", "primary_green",
                                localized("ui", "buttonLabelMap", {std::string()}));
    map_->setName("COMBAT_OVER_MAP_BUTTON");
    map_->setSize(135, 25);
    map_->setDefaultIcon(make<AtlasImageLoader>("hud/icons/icon_next").get());
    map_->on(TRIGGERED).add(bind(this, [this] { buttonTapped(onMap); }));
    mapDecorator_ = make<PrimaryDecorator>(*map_);
    mapDecorator_->setActive(false);
    buttonBar_->place(*mapDecorator_, {});
    // The screen registered itself before its buttons existed.
    TutorialComponents::instance().addComponent(*again_);
    TutorialComponents::instance().addComponent(*map_);
    DisplayObject::onTouch.add(bind(this, &CombatOverScreen::tapped));
}

void CombatOverScreen::dispose() {
    DisplayObject::onTouch.remove(bind(this, &CombatOverScreen::tapped));
    if (buttonBar_) tween::killTweensOf(*buttonBar_);
    if (backdrop_) tween::killTweensOf(*backdrop_);
    onAgain.dispose();
    onMap.dispose();
    if (result_) result_->destructor();
    result_ = nullptr;
    slot_ = nullptr;
    Screen::dispose();
}

void CombatOverScreen::setResult(kernel::CombatResultVO* result) {
    result_ = result;
    invalidate(Invalid::Data);
}

void CombatOverScreen::setSlot(kernel::ChamberSlotVO* slot) {
    slot_ = slot;
    invalidate(Invalid::Data);
}

void CombatOverScreen::updateUser() {
    Screen::updateUser();
    invalidate(Invalid::Data);
}

bool CombatOverScreen::canBuild() const {
    // A victory's chest slot comes before its result, so the result alone is enough to start.
    return user() && result_ && !built_ && lines_;
}

void CombatOverScreen::draw() {
    Screen::draw();
    if (!isInvalid(Invalid::Data) || !canBuild()) return;
    build();
    reveal();
}

void CombatOverScreen::build() {
    built_ = true;
    const kernel::CombatResultVO& result = *result_;
    const std::string side = user()->person().side().pathAbbr();
    const int xp = result.prePerson && result.postPerson ? result.prePerson->calculateXpDiff(*result.postPerson) : 0;
    addLine("xp", "hud/icons/icon_" + side + "_xp", "hud/icons_grey/icon_" + side + "_xp", xp, {xp});
    if (result.progressDetails) {
        const auto& details = *result.progressDetails;
        addLine("survived", "hud/icons/icon_health", "hud/icons_grey/icon_health", details.survived,
                {details.survived});
        addLine("challenge", "hud/icons/icon_monsterpower", "hud/icons_grey/icon_monsterpower", details.challenge,
                {details.challenge});
    }
    const kernel::RarityE rarity = slot_ && slot_->chest()
                                       ? slot_->chest()->rarity()
                                       : (result.location ? result.location->chestRarity() : kernel::RarityE::COMMON);
    const std::string colour = rarity.color();
    addLine("chest", "hud/icons/icon_treasure_" + colour, "hud/icons_grey/icon_treasure_" + colour,
            result.won && slot_ ? 1 : 0, {localized("ui", "chestRarity_" + std::to_string(rarity.value()))});
    showLocation(rarity, result.won && slot_);
    const auto* continent = result.location ? result.location->continent() : nullptr;
    map_->setLabel(localized("ui", "buttonLabelMap", {continent ? continent->title() : std::string()}));
    againDecorator_->setActive(true);
}

void CombatOverScreen::showLocation(kernel::RarityE chestRarity, bool chestWon) {
    if (result_->location) {
        auto holder = left_->add<LayoutGroup>(AnchorLayout{});
        holder->setName("COMBAT_OVER_LOCATION");
        const auto icon = CombatLocationPreviewIcon::of(*result_->location);
        icon->setAvoidCallout(true);
        icon->setScale(LOCATION_SCALE);
        holder->place(*icon, centered());
        holder->setAlpha(0);
    }
    const std::string chest =
        "hud/" + std::string(chestWon ? "icons" : "icons_grey") + "/icon_treasure_" + chestRarity.color();
    auto picture = left_->add<AtlasImageLoader>(chest);
    picture->setName("COMBAT_OVER_CHEST");
    picture->setSize(CHEST_WIDTH, CHEST_HEIGHT);
    picture->setAlpha(0);
}

void CombatOverScreen::addLine(const std::string& kind, const std::string& icon, const std::string& greyIcon,
                               int amount, const kernel::TextParameters& parameters) {
    auto line = lines_->add<LayoutGroup>(AnchorLayout{});
    line->setName("COMBAT_REWARD_" + kind);
    line->setSize(LINE_WIDTH, LINE_HEIGHT + 6);
    auto strip = line->add<LayoutGroup>({.right = 0, .left = 0, .centerY = 0}, AnchorLayout{});
    strip->setHeight(LINE_HEIGHT);
    strip->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/combat_over_stats_background", SCALED));
    auto picture = strip->add<AtlasImageLoader>({.left = 0, .centerY = 0}, amount > 0 ? icon : greyIcon);
    picture->setSize(ICON_SIZE, ICON_SIZE);
    strip->add<Label>({.left = 30, .centerY = 0}, amount > 0 ? "small_bold" : "small_bold_grey",
                      rewardText(kind, amount, parameters));
    line->setAlpha(0);
}

void CombatOverScreen::reveal() {
    for (const auto& child : left_->children()) tween::to(*child, FADE_SECONDS, {tween::alpha(1)});
    const auto& children = lines_->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        tween::to(*children[i], LINE_SECONDS, {tween::alpha(1)}, {.delay = double(i) * LINE_SECONDS});
    }
    tween::to(*buttonBar_, BAR_SECONDS, {tween::alpha(1)},
              {.delay = double(children.size()) * LINE_SECONDS, .onComplete = bind(this, &CombatOverScreen::arrive)});
}

void CombatOverScreen::arrive() {
    done_ = true;
    buttonBar_->setLayoutData({.right = 0, .bottom = 0, .left = 0});
}

void CombatOverScreen::abortAnimations() {
    if (done_) return;
    done_ = true;
    if (!built_) return;
    for (const auto& group : {lines_, left_}) {
        for (const auto& child : group->children()) {
            tween::killTweensOf(*child);
            child->setAlpha(1);
        }
    }
    tween::killTweensOf(*buttonBar_);
    buttonBar_->setAlpha(1);
    arrive();
}

void CombatOverScreen::tapped(TouchEvent& event) {
    if (done_ || tutorial_ || !built_) return;
    if (event.touch(*this, TouchPhase::Ended)) abortAnimations();
}

void CombatOverScreen::buttonTapped(Signal<>& signal) {
    if (!done_) return;
    again_->setTouchable(false);
    map_->setTouchable(false);
    signal.execute();
}

void CombatOverScreen::reenableTouch() {
    if (again_) again_->setTouchable(true);
    if (map_) map_->setTouchable(true);
}

}  // namespace gui
