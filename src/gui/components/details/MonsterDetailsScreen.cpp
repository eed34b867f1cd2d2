/*
 * Shows one monster in two columns: its picture, attributes, training and action buttons on the
 * left, its skills, talents and items in a scroller on the right. The setters store their value,
 * most of them raise a flag, and all end in refresh(), which waits until the widgets and data it
 * needs are there, so they may be called before initialize() and in differing order.
 * refreshMonster() runs first because it raises the flags that refreshTrainingPoints() and
 * refreshPrice() test. Taps leave the screen as signals that carry the monster, product or
 * equipment; the screen itself changes none of them. While a reward animation runs, frozen_ holds
 * back refreshing, and the end of the animation catches up.
 */
#include "gui/components/details/MonsterDetailsScreen.h"

#include <algorithm>
#include <cmath>

#include "assets/Asset.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/details/detailsWidgets.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/monster/AttributeProvider.h"
#include "gui/components/monster/MonsterHealthPointsBar.h"
#include "gui/components/monster/MonsterPowerComponent.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/tutorial/TutorialCalloutImageComponent.h"
#include "gui/components/tutorial/TutorialLayerList.h"
#include "gui/utils/MonsterEquipmentListUtils.h"
#include "gui/utils/backdrops.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/monster/MonsterAttributeVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/monster/RegenerationVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "platform/controls/scroll/ScrollContainer.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using kernel::AnimatedRewardE;
using kernel::ComplexityE;
using kernel::OwnershipE;
using Utils = MonsterEquipmentListUtils;

constexpr double LEFT_SHARE = 45;
constexpr double RIGHT_SHARE = 55;
constexpr double ATTRIBUTE_WIDTH = 30;
constexpr double ATTRIBUTE_HEIGHT = 129;
constexpr double TRAINING_SIZE = 30;
constexpr double COLUMN_GAP = 5;
// Serves as a percentage of the frame's width in buildFrame(), where 0.66 becomes 66.
constexpr double PICTURE_SHARE = 0.66;
constexpr double FRAME_BORDER = 5;
constexpr double FRAME_BOTTOM = 26;
/// Room above the bottom row for the price tags that stand over its buttons, so they clear the name plate.
constexpr double TAG_ROOM = 11;
constexpr double ICON_SIZE = 22;
constexpr double ARROW_WIDTH = 32;
constexpr double ARROW_HEIGHT = 41;
constexpr double ARROW_BOUNCE_TOP = 3;
constexpr double ARROW_REST_TOP = 9;
constexpr double ARROW_BOUNCE_SECONDS = 0.5;
constexpr double ARROW_BOUNCE_SCALE = 1.15;
// Together with UPGRADE_SHARE this leaves 100 - 48 - 45 = 7 percent of the row as the gap between
// its buttons. ROW_MIN_WIDTH divides by that remainder, so the two shares must stay below 100 in
// total.
constexpr double LEVEL_SHARE = 48;
constexpr double UPGRADE_SHARE = 45;
/// Where the frame begins, right of the attributes' column. The bottom row begins there too where it has room.
constexpr double FRAME_LEFT = ATTRIBUTE_WIDTH + COLUMN_GAP;
/// The narrowest bottom row whose gap between its two buttons holds the price tags that reach past the left one.
constexpr double ROW_MIN_WIDTH = ResourceButton::TAGS_OVERHANG * 100 / (100 - UPGRADE_SHARE - LEVEL_SHARE);
// Sizes the table of sections in initialize() and is also the number of reports onListSetupDone()
// waits for, so a further list needs both to agree.
constexpr int LIST_COUNT = 3;
/// The padlock of a locked entry hangs below its last row; the column leaves room for it.
constexpr double LOCK_OVERHANG = 14;

const std::string NONE;

bool ownedByPlayer(const kernel::MonsterVO& monster) {
    return monster.ownership == OwnershipE::USER;
}

/// Exactly this price on the button: a tag for its currency, none for the others.
void showPrice(ResourceButton& button, const kernel::BalanceVO* price) {
    // Goes through all four currencies and not just the priced one, so that a tag left from an
    // earlier price is set back to 0. A null price clears them all.
    for (const auto currency :
         {kernel::CurrencyE::FREE, kernel::CurrencyE::PREMIUM, kernel::CurrencyE::PVP, kernel::CurrencyE::EXTERNAL}) {
        const bool priced = price && price->currency() == currency;
        button.resource(kernel::CurrencyE::enumToConfig(currency), priced ? price->amount() : 0);
    }
}

}  // namespace

MonsterDetailsScreen::MonsterDetailsScreen() {
    addStyleName("lookThrough");
}

std::vector<std::string> MonsterDetailsScreen::listAtlasInterest() const {
    return assets::Asset::STANDARD_ATLAS_LIST();
}

// Builds the widgets once and ends with refresh(), which fills them from whatever the setters
// stored earlier.
void MonsterDetailsScreen::initialize() {
    Screen::initialize();
    setBackgroundSkin(makeScreenBackdrop());
    setLayout(HorizontalLayout{.padding = Insets{.top = MARGIN, .right = MARGIN, .left = MARGIN}});

    leftPart_ = add<LayoutGroup>(percent(LEFT_SHARE, 100), AnchorLayout{});
    attributes_ = make<TutorialLayerList>(&LayerList::provide<AttributeProvider>, AttributeProvider::LAYERS,
                                          VerticalLayout{.gap = 3, .horizontalAlign = HAlign::Left},
                                          "MONSTER_DETAILS_ATTRIBUTES");
    attributes_->setSize(ATTRIBUTE_WIDTH, ATTRIBUTE_HEIGHT);
    attributes_->setLayoutData({.top = 0, .left = 0});
    leftPart_->addChild(*attributes_);

    trainingBox_ = make<TrainingPointsComponent>();
    trainingBox_->setSize(TRAINING_SIZE, TRAINING_SIZE);
    trainingBox_->calloutDirections = CalloutPositions::Vertical;
    // The count shown by the box comes back through onTrainingCounted() into trainingPoints_, so
    // the screen's own number keeps up with it.
    trainingBox_->onUpdateCurrent.add(bind(this, &MonsterDetailsScreen::onTrainingCounted));
    auto trainingDecorator = make<PushDecorator>(*trainingBox_);
    // Uses the same bottom distance as the frame below, so the box and the frame end on one line
    // above the button row.
    trainingDecorator->setLayoutData({.bottom = BOTTOM_ROW + MARGIN + TAG_ROOM, .left = 0});
    leftPart_->addChild(*trainingDecorator);

    auto frame = buildFrame();
    frame->setLayoutData({.top = 0, .right = 0, .bottom = BOTTOM_ROW + MARGIN + TAG_ROOM, .left = FRAME_LEFT});
    leftPart_->addChild(*frame);
    bottomRow_ = buildBottomRow();
    bottomRow_->setLayoutData({.right = 0, .bottom = MARGIN, .left = FRAME_LEFT});
    leftPart_->addChild(*bottomRow_);

    scroller_ = make<ScrollContainer>(VerticalLayout{
        .gap = LISTS_GAP, .padding = Insets{.bottom = LOCK_OVERHANG}, .horizontalAlign = HAlign::Center});
    scroller_->setLayoutData(percent(RIGHT_SHARE, 100));
    scroller_->setScrollPolicy(ScrollPolicy::Off, ScrollPolicy::Auto);
    scroller_->setHasElasticEdges(false);
    addChild(*scroller_);
    // One line for each list, in the order in which they stand in the scroller: the kind, the
    // getter for its entries, and the two counts handed to the list.
    const struct {
        const char* kind;
        MonsterEquipmentListComponent::MapGetter getMap;
        unsigned maxSlots;
        unsigned defaultCount;
    } sections[LIST_COUNT] = {{"skill", &Utils::getSkillMap, 4, 8},
                              {"talent", &Utils::getTalentMap, 1, 4},
                              {"item", &Utils::getItemMap, 2, 0}};
    for (const auto& section : sections) {
        auto list =
            make<MonsterEquipmentListComponent>(section.kind, section.getMap, section.maxSlots, section.defaultCount);
        // The flag may have been set before the lists existed; setTutorial() reaches just those
        // already in lists_.
        list->setTutorial(tutorial_);
        list->onSelected.add(bind(this, &MonsterDetailsScreen::onListSelected));
        // Connected before the list joins the scroller, so that a report sent while it is being
        // added is counted too.
        list->onSetupDone.add(bind(this, &MonsterDetailsScreen::onListSetupDone));
        scroller_->addChild(*list);
        lists_.push_back(list);
    }

    details_ = make<MonsterEquipmentDetailsComponent>();
    details_->tutorial = tutorial_;
    // The card floats over the screen. Left in the horizontal layout it would claim a column
    // beside the other two.
    details_->setIncludeInLayout(false);
    details_->onEquip.add(bind(this, &MonsterDetailsScreen::onDetailsEquip));
    details_->onUnequip.add(bind(this, &MonsterDetailsScreen::onDetailsUnequip));
    addChild(*details_);
    refresh();
}

void MonsterDetailsScreen::draw() {
    Screen::draw();
    // The columns are measured in this pass; what was fitted to them is laid out again in the next.
    const bool listsFitted = fitLists();
    // fitBottomRow() stands first and fitLists() has already run above, so neither is skipped by
    // the short-circuit. Both return true only after changing something; otherwise each pass would
    // request another one without end.
    if (fitBottomRow() || listsFitted) invalidate(Invalid::Layout);
}

bool MonsterDetailsScreen::fitLists() {
    // A 4:3 screen's column is narrower than four entries side by side: the lists shrink rather than run under the
    // card and off the right edge.
    if (!scroller_) return false;
    const double room = scroller_->actualWidth();
    constexpr double NEEDED = MonsterEquipmentListComponent::LIST_WIDTH;
    // A column at 90 percent of LIST_WIDTH gives a scale of 0.9. A wider column gives 1, and so
    // does one of width 0 that has not been measured yet.
    const double scale = room > 0 && room < NEEDED ? room / NEEDED : 1;
    bool changed = false;
    for (const auto& list : lists_) {
        if (scale == list->scaleX()) continue;
        list->setScale(scale);
        changed = true;
    }
    return changed;
}

bool MonsterDetailsScreen::fitBottomRow() {
    // A 4:3 screen's frame is narrower than a row whose left button's price tags end before the right button begins:
    // there the row reaches further left, under the training points box, as far as it needs, and the arrow that
    // overlaps its left end stays on the screen. The arrow then reaches further into the train button, and the
    // button's label begins that much further right, shrinking if it must, so that the arrow stands beside its first
    // letter as it does on a wider screen.
    if (!leftPart_ || !bottomRow_ || !arrowBox_ || !upgrade_) return false;
    const double room = leftPart_->actualWidth();
    if (!(room > 0)) return false;
    // FRAME_LEFT is 30 + 5 = 35. With 50 points more than ROW_MIN_WIDTH the row starts at 35,
    // under the frame; with 20 more it starts at 20; with less room than the minimum it starts at
    // 0.
    const double rowLeft = std::clamp(room - ROW_MIN_WIDTH, 0.0, FRAME_LEFT);
    // The arrow normally hangs half its width, 16 points, out of the row. Where the row's start
    // plus the screen margin is less than 16, it hangs out by that sum, which puts its left edge
    // on the screen's edge.
    const double arrowLeft = std::max(-ARROW_WIDTH / 2, -(rowLeft + MARGIN));
    Button& train = upgrade_->button();
    // The button's own padding is kept from the first pass. Adding to the current padding instead
    // would push the label further right with each fit.
    if (!trainPadding_) trainPadding_ = train.padding();
    Insets padding = *trainPadding_;
    // Adds as much as the arrow was moved to the right: nothing at -16, and 6 points if it could
    // hang out by just 10.
    padding.left += arrowLeft + ARROW_WIDTH / 2;
    LayoutData row = bottomRow_->layoutData();
    LayoutData arrow = arrowBox_->layoutData();
    // Comparing all three values before writing lets draw() come to rest once the row fits.
    if (row.left == rowLeft && arrow.left == arrowLeft && train.padding() == padding) return false;
    row.left = rowLeft;
    arrow.left = arrowLeft;
    bottomRow_->setLayoutData(row);
    arrowBox_->setLayoutData(arrow);
    train.setPadding(padding);
    return true;
}

// Children added later are drawn over earlier ones, so the order runs from the shadow and frame
// through the background and picture to the bars, the name and the icons in the corners.
Ref<LayoutGroup> MonsterDetailsScreen::buildFrame() {
    auto frame = make<LayoutGroup>(AnchorLayout{});
    frame->add<AtlasImageLoader>({.top = 2.5, .right = -5, .bottom = -2.5, .left = -5}, "hud/bkg/monster_frame_shadow",
                                 SCALED);
    frame->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    // Shared by the rarity background, the overlay and the viewport, which thereby cover the same
    // area inside the border and above the name plate.
    const LayoutData inner{.top = FRAME_BORDER, .right = FRAME_BORDER, .bottom = FRAME_BOTTOM, .left = FRAME_BORDER};
    rarityBack_ = frame->add<AtlasImageLoader>(inner, "hud/bkg/mf_gre_back", SCALED);
    frame->add<AtlasImageLoader>({.bottom = FRAME_BOTTOM + 2, .centerX = 0, .percentWidth = 50, .percentHeight = 8},
                                 "hud/bkg/monster_shadow", SCALED);
    picture_ = frame->add<AtlasImageLoader>(
        {.bottom = FRAME_BOTTOM + 6, .centerX = 0, .percentWidth = PICTURE_SHARE * 100, .percentHeight = 62});
    frame->add<AtlasImageLoader>(inner, "hud/frg/mf_over_ref", SCALED);
    viewport_ = frame->add<MonsterViewportComponent>(inner);
    viewport_->onTouch.add(bind(this, &MonsterDetailsScreen::onMonsterTouched));
    viewport_->onRewarding.add(bind(this, &MonsterDetailsScreen::onRewarding));
    health_ = frame->add<MonsterHealthPointsBar>(
        {.top = FRAME_BORDER + 3, .right = FRAME_BORDER + 16, .left = FRAME_BORDER + 16});
    power_ = frame->add<MonsterPowerComponent>({.top = FRAME_BORDER + 18, .centerX = 0});
    name_ = frame->add<MonsterDetailsNameComponent>({.right = 3, .bottom = 3, .left = 3});
    rarityFrame_ = frame->add<RarityFrameComponent>(fill(2));
    // The rarity frame covers the whole frame and lies over the viewport; if it took touches, taps
    // on the monster would not reach onMonsterTouched().
    rarityFrame_->setTouchable(false);
    rarityIcon_ = make<TutorialCalloutImageComponent>("MONSTER_DETAILS_RARITY");
    rarityIcon_->calloutDirections = CalloutPositions::Vertical;
    rarityIcon_->setSize(ICON_SIZE, ICON_SIZE);
    auto rarityDecorator = make<PushDecorator>(*rarityIcon_);
    rarityDecorator->setLayoutData({.top = -6, .left = -6});
    frame->addChild(*rarityDecorator);
    elementIcon_ = make<TutorialCalloutImageComponent>("MONSTER_DETAILS_ELEMENT");
    elementIcon_->calloutDirections = CalloutPositions::Vertical;
    elementIcon_->setSize(ICON_SIZE, ICON_SIZE);
    auto elementDecorator = make<PushDecorator>(*elementIcon_);
    elementDecorator->setLayoutData({.top = -6, .right = -6});
    frame->addChild(*elementDecorator);
    return frame;
}

// Each side of the row holds two controls in one place. On the left the level bar gives way to the
// upgrade button once training is complete; on the right stands heal for a monster of the player's
// own or buy for one whose ownership is FREE. All start hidden, and the refresh methods decide
// which appear.
Ref<LayoutGroup> MonsterDetailsScreen::buildBottomRow() {
    auto row = make<LayoutGroup>(AnchorLayout{});
    row->setHeight(BOTTOM_ROW);
    levelBar_ = make<MonsterDetailsLevelComponent>();
    levelBar_->setHeight(BOTTOM_ROW - 6);
    levelDecorator_ = make<PushDecorator>(*levelBar_);
    levelDecorator_->setLayoutData({.left = 0, .centerY = 0, .percentWidth = LEVEL_SHARE});
    levelBar_->setVisible(false);
    row->addChild(*levelDecorator_);

    heal_ = make<ResourceButton>();
    heal_->setStyleName("primary_green");
    heal_->setLabel(localized("ui", "buttonLabelHeal"));
    heal_->setHeight(BOTTOM_ROW);
    heal_->on(TRIGGERED).add(bind(this, &MonsterDetailsScreen::onHealTriggered));
    heal_->setVisible(false);
    heal_->setIsEnabled(false);
    healDecorator_ = make<SecondaryDecorator>(*heal_);
    healDecorator_->setLayoutData({.right = 0, .centerY = 0, .percentWidth = LEVEL_SHARE});
    row->addChild(*healDecorator_);

    buy_ = make<ResourceButton>();
    // A product with a level restriction stays on view as a disabled button, so its price and lock
    // have to show in that state as well.
    buy_->setShowResourcesWhenDisabled(true).setShowLock(true);
    buy_->setStyleName("primary_green");
    buy_->setLabel(localized("ui", "buttonLabelBuy"));
    buy_->setHeight(BOTTOM_ROW);
    buy_->on(TRIGGERED).add(bind(this, &MonsterDetailsScreen::onBuyTriggered));
    buy_->setVisible(false);
    buy_->setIsEnabled(false);
    buyDecorator_ = make<PrimaryDecorator>(*buy_);
    buyDecorator_->setLayoutData({.right = 0, .centerY = 0, .percentWidth = LEVEL_SHARE});
    row->addChild(*buyDecorator_);

    upgrade_ = make<ResourceButton>();
    upgrade_->setStyleName("primary_blue");
    upgrade_->setLabel(localized("ui", "buttonLabelUpgrade"));
    upgrade_->setHeight(BOTTOM_ROW);
    upgrade_->on(TRIGGERED).add(bind(this, &MonsterDetailsScreen::onUpgradeTriggered));
    upgrade_->setVisible(false);
    upgradeDecorator_ = make<PrimaryDecorator>(*upgrade_);
    upgradeDecorator_->setLayoutData({.left = 0, .centerY = 0, .percentWidth = UPGRADE_SHARE});
    row->addChild(*upgradeDecorator_);

    // Without a layout the arrow keeps the positions that refreshTrainingPoints() and its tween
    // give it.
    arrowBox_ = make<LayoutGroup>(NoLayout{});
    arrowBox_->setSize(ARROW_WIDTH, ARROW_HEIGHT);
    // The arrow overlaps the left end of the upgrade button, and touches there must go through to
    // the button.
    arrowBox_->setTouchable(false);
    // A starting value; fitBottomRow() replaces the left distance when the screen is too narrow
    // for it.
    arrowBox_->setLayoutData({.bottom = -4, .left = -ARROW_WIDTH / 2});
    arrow_ = arrowBox_->add<AtlasImageLoader>(LayoutData{}, "hud/frg/mf_arrow_blue");
    row->addChild(*arrowBox_);
    return row;
}

// Widgets are tested for null because the screen may be disposed of before initialize() has built
// them.
void MonsterDetailsScreen::dispose() {
    // Has to come before the base class is disposed of, while the viewport, bars and attributes it
    // hands to the animator still exist.
    unregisterRewardAnimationParticipants();
    // Needs monster_ to find the radio it listens to, so it must run before the pointer is
    // cleared.
    watch(false);
    monster_ = nullptr;
    product_ = nullptr;
    levels_ = nullptr;
    // The bounce repeats endlessly and would otherwise go on moving the arrow after the screen is
    // gone.
    if (arrow_) tween::killTweensOf(*arrow_);
    if (trainingBox_) trainingBox_->onUpdateCurrent.remove(bind(this, &MonsterDetailsScreen::onTrainingCounted));
    if (viewport_) {
        viewport_->onTouch.remove(bind(this, &MonsterDetailsScreen::onMonsterTouched));
        viewport_->onRewarding.remove(bind(this, &MonsterDetailsScreen::onRewarding));
    }
    for (auto* button : {heal_.get(), buy_.get(), upgrade_.get()}) {
        if (button) button->on(TRIGGERED).removeAll();
    }
    for (const auto& list : lists_) {
        list->onSelected.remove(bind(this, &MonsterDetailsScreen::onListSelected));
        list->onSetupDone.remove(bind(this, &MonsterDetailsScreen::onListSetupDone));
    }
    if (details_) {
        details_->onEquip.remove(bind(this, &MonsterDetailsScreen::onDetailsEquip));
        details_->onUnequip.remove(bind(this, &MonsterDetailsScreen::onDetailsUnequip));
    }
    for (auto* signal : {&onShowMonster, &onAnimate, &onHeal, &onUpgrade}) signal->removeAll();
    onBuy.removeAll();
    onEquipmentSelect.removeAll();
    onEquip.removeAll();
    onUnequip.removeAll();
    onEquipmentsSetup.removeAll();
    Screen::dispose();
}

// Listening stops on the old monster before the pointer is replaced; in the other order its radio
// would keep calling this screen. Null is accepted and leaves the screen without a monster to
// watch.
void MonsterDetailsScreen::setMonster(kernel::MonsterVO* monster) {
    watch(false);
    monster_ = monster;
    watch(true);
    monsterChanged_ = true;
    refresh();
}

void MonsterDetailsScreen::watch(bool watching) {
    if (!monster_) return;
    monster_->radio.watch(bind(this, &MonsterDetailsScreen::monsterChanged), watching);
}

// The product may arrive before the monster: productChanged_ stays raised until refreshPrice() has
// a monster and a button to work with.
void MonsterDetailsScreen::setProduct(kernel::ProductVO* product) {
    product_ = product;
    productChanged_ = true;
    refresh();
}

// refreshMonster() needs the leveling data as well as the monster, so whichever of the two arrives
// last sets it off.
void MonsterDetailsScreen::setLevels(kernel::MonsterLevelingVO* levels) {
    levels_ = levels;
    refresh();
}

void MonsterDetailsScreen::setTrainingPoints(unsigned points) {
    trainingPoints_ = points;
    trainingPointsChanged_ = true;
    refresh();
}

// Passes the flag to the widgets that already exist; initialize() hands the stored value to those
// built later.
void MonsterDetailsScreen::setTutorial(bool tutorial) {
    tutorial_ = tutorial;
    for (const auto& list : lists_) list->setTutorial(tutorial);
    if (details_) details_->tutorial = tutorial;
    refresh();
}

// A request made without a monster is remembered, and refresh() fulfils it once there is one.
void MonsterDetailsScreen::publishVisibleMonster() {
    if (!monster_) {
        publishPending_ = true;
        return;
    }
    onShowMonster.execute(monster_);
}

void MonsterDetailsScreen::hideDetails() {
    if (details_) details_->hide();
}

void MonsterDetailsScreen::refresh() {
    // Values set in the meantime are still stored and their flags stay raised, so nothing is lost
    // before the refresh that ends the freeze.
    if (frozen_) return;
    if (monster_ && levels_) refreshMonster();
    refreshTrainingPoints();
    refreshPrice();
    if (publishPending_ && monster_) {
        // Lowered before publishing, so that a listener which causes another refresh does not have
        // the monster announced twice.
        publishPending_ = false;
        publishVisibleMonster();
    }
}

void MonsterDetailsScreen::refreshMonster() {
    auto& monster = *monster_;
    const int complexity = monster.complexity().value();
    const int ownership = monster.ownership.value();
    // The same monster object can change in place, for instance when its ownership passes to the
    // player, without setMonster() being called. Comparing with the last values seen catches that.
    if (complexity != lastComplexity_ || ownership != lastOwnership_) monsterChanged_ = true;
    lastComplexity_ = complexity;
    lastOwnership_ = ownership;
    // The training maximum and the arrow depend on the monster and its level, and the buy button
    // on its ownership, so both later steps are made to run again.
    if (monsterChanged_ || monster.level() != lastLevel_) {
        trainingPointsChanged_ = true;
        productChanged_ = true;
        lastLevel_ = monster.level();
    }
    // For a monster of LOW complexity the attributes, health and heal button are left as they are,
    // and their values are not read.
    const bool detailed = monster.complexity() > ComplexityE::LOW;
    const bool own = ownedByPlayer(monster);
    // attributes_ is the first widget initialize() creates and stands here for all of them; before
    // that a setter can bring the code this far with nothing built.
    if (monsterChanged_ && attributes_) {
        if (detailed) {
            std::vector<Ref<Object>> attributes;
            for (auto* attribute : {monster.healthAttribute(), monster.regenerationRateAttribute(),
                                    monster.damageAttribute(), monster.luckAttribute()}) {
                // A monster may lack some of the four attributes; the list then closes up instead
                // of showing an empty entry.
                if (attribute) attributes.push_back(Ref<Object>(attribute));
            }
            attributes_->setData(std::move(attributes));
        }
        name_->setMonster(monster_);
        levelBar_->setMonster(monster_);
        for (const auto& list : lists_) list->setMonster(monster_);
        viewport_->element = monster.EL();
        viewport_->rarity = monster.rarity();
        rarityBack_->setTextureName("hud/bkg/mf_" + monster.rarity().color() + "_back");
        picture_->setTextureName(monster.atlasName() + "/" + monster.textureName());
        rarityFrame_->setRarity(monster.rarity());
        power_->setPower(monster.power());
        elementIcon_->setCallout(
            localized("callouts", "element_" + std::to_string(monster.EL().value()), {monster.title()}));
        elementIcon_->setTexture("hud/icons/icon_element_" + kernel::ElementE::enumToConfig(monster.EL()));
        rarityIcon_->setCallout(
            localized("callouts", "rarity_" + std::to_string(monster.rarity().value()), {monster.title()}));
        rarityIcon_->setTexture("monsterstuff/icons/rarity_" + monster.rarity().letter());
    }
    if (!health_) return;
    if (detailed) {
        health_->setHp(monster.HP(), monster.MAXHP());
        auto* timer = monster.healthRegeneration().timer();
        // Set only when it is a different timer, so that an ordinary refresh does not hand the bar
        // the one it already has.
        if (health_->regeneration() != timer) health_->setRegeneration(timer);
    }
    const double progress = monster.trainingProgress();
    // Progress can be something other than a number, which counts as not ready. An own monster at
    // 0.8 keeps the level bar, at 1 it gets the upgrade button; a monster of someone else keeps
    // the bar even at 1.
    const bool canUpgrade = !std::isnan(progress) && progress >= 1 && own;
    levelBar_->setVisible(!canUpgrade);

    if (detailed) {
        const bool wasVisible = heal_->visible();
        const bool wasEnabled = heal_->isEnabled();
        const int seconds = monster.healthRegeneration().timeToMax();
        // The price follows the time left until full health, so it is worked out again with each
        // refresh.
        heal_->resource("free", kernel::BalanceUtils::calculateSkipTimeFreeAmount(seconds));
        heal_->setVisible(own);
        // At full health the button stays visible but disabled, and a tap on it opens the callout
        // text set on the decorator below.
        heal_->setIsEnabled(monster.HP() < monster.MAXHP());
        healDecorator_->disabledCallout = localized("callouts", "healNotNeeded", {monster.title()});
        // The decorator's arrangement depends on whether its control is visible and enabled, so it
        // is redone when either has changed.
        if (wasVisible != heal_->visible() || wasEnabled != heal_->isEnabled()) healDecorator_->rearrange();
    }
    const bool upgradeWasVisible = upgrade_->visible();
    showPrice(*upgrade_, levels_->upgradeCosts(monster));
    upgrade_->setVisible(canUpgrade);
    if (upgradeWasVisible != upgrade_->visible()) upgradeDecorator_->rearrange();
}

// The flag is lowered after the check for monster, levels and arrow, so an early call leaves the
// work to be done later.
void MonsterDetailsScreen::refreshTrainingPoints() {
    if (!trainingPointsChanged_ || !monster_ || !levels_ || !arrow_) return;
    trainingPointsChanged_ = false;
    trainingBox_->setMonsterTitle(monster_->title());
    // A negative maximum becomes 0 before the cast, which would otherwise turn -1 into a huge
    // unsigned number.
    trainingBox_->setMax(static_cast<unsigned>(std::max(levels_->maxTrainingPoints(*monster_), 0)));
    trainingBox_->setCurrent(trainingPoints_);
    // A bounce still running would overwrite the position set below, and starting another over it
    // would leave two tweens on one arrow.
    tween::killTweensOf(*arrow_);
    if (monster_->trainingProgress() >= 1) {
        arrow_->setTextureName("hud/frg/mf_arrow_blue_ani");
        // The tween starts from the arrow's current top, so the arrow is put at 9 first and then
        // swings between 9 and 3.
        arrow_->setPosition(0, ARROW_REST_TOP);
        arrow_->setScale(ARROW_BOUNCE_SCALE);
        tween::to(*arrow_, ARROW_BOUNCE_SECONDS, {tween::y(ARROW_BOUNCE_TOP)},
                  {.ease = tween::LINEAR, .repeat = tween::ENDLESS, .yoyo = true});
    } else {
        arrow_->setTextureName("hud/frg/mf_arrow_blue");
        arrow_->setPosition(3, ARROW_REST_TOP);
        arrow_->setScale(1);
    }
}

void MonsterDetailsScreen::refreshPrice() {
    if (!productChanged_ || !monster_ || !buy_) return;
    productChanged_ = false;
    const bool wasVisible = buy_->visible();
    const bool wasEnabled = buy_->isEnabled();
    // A product that has no price cannot be bought; it is shown as if there were none.
    const auto price = product_ ? product_->sales().chargedPrice() : nullptr;
    if (product_ && price) {
        showPrice(*buy_, price);
        // A level restriction disables the button and its currency tag but does not hide them;
        // visibility depends on ownership alone once there is a price.
        const bool open = !product_->levelRestriction().isRestricted();
        buy_->setIsEnabled(open);
        buy_->enable(kernel::CurrencyE::enumToConfig(price->currency()), open);
        buy_->setVisible(monster_->ownership == OwnershipE::FREE);
    } else {
        buy_->setVisible(false);
    }
    if (wasVisible != buy_->visible() || wasEnabled != buy_->isEnabled()) buyDecorator_->rearrange();
}

bool MonsterDetailsScreen::arrowBounces() const {
    return arrow_ && tween::isTweening(arrow_.get());
}

// The selection is announced before the card is filled, so listeners have already run when
// setEquipment() reads the entry.
void MonsterDetailsScreen::onListSelected(kernel::MonsterEquipmentVO* equipment, DisplayObject* entry) {
    if (!equipment || !entry) return;
    onEquipmentSelect.execute(equipment);
    details_->setEquipment(equipment);
    // The card may use the whole area beneath the header.
    details_->setSize(width(), scroller_->height() + MARGIN);
    // Measured in the coordinates of the card's parent, the space the card itself is placed in;
    // bounds relative to the list would be off by its scroll position and scale.
    const Rect bounds = entry->boundsIn(details_->parent());
    details_->show(bounds);
}

void MonsterDetailsScreen::onListSetupDone() {
    // The test for equality lets the signal go out once, on the third report; later reports raise
    // the count past it.
    if (++listsSetUp_ == LIST_COUNT) onEquipmentsSetup.execute(this);
}

void MonsterDetailsScreen::onMonsterTouched() {
    onAnimate.execute(monster_);
}

void MonsterDetailsScreen::onRewarding(bool rewarding) {
    if (rewarding) {
        // The level bar must stay in view as the target of the animation even if the monster's new
        // progress would already replace it with the upgrade button.
        frozen_ = true;
        levelBar_->setVisible(true);
        upgrade_->setVisible(false);
        upgradeDecorator_->rearrange();
        refresh();
        return;
    }
    frozen_ = false;
    // The monster may have changed during the freeze, so its widgets are filled anew and not just
    // the bars.
    monsterChanged_ = true;
    refresh();
}

void MonsterDetailsScreen::onTrainingCounted(int total) {
    // The total is signed: anything below 0 is stored as 0, not wrapped round by the cast.
    setTrainingPoints(static_cast<unsigned>(std::max(total, 0)));
}

void MonsterDetailsScreen::onHealTriggered() {
    onHeal.execute(monster_);
}

void MonsterDetailsScreen::onBuyTriggered() {
    onBuy.execute(monster_, product_);
}

void MonsterDetailsScreen::onUpgradeTriggered() {
    onUpgrade.execute(monster_);
}

void MonsterDetailsScreen::registerRewardAnimationParticipants() {
    Screen::registerRewardAnimationParticipants();
    auto* animator = RewardAnimator::instance();
    // There may be no animator, and without a viewport the other widgets have not been built
    // either.
    if (!animator || !viewport_) return;
    animator->registerSource(*viewport_);
    animator->registerTarget(*levelBar_, AnimatedRewardE::MONSTER_LEVEL);
    animator->registerTarget(*trainingBox_, AnimatedRewardE::TRAINING_POINTS);
    // The health bar receives three kinds of reward: current health, maximum health, and both at
    // once.
    for (const auto kind :
         {AnimatedRewardE::MONSTER_HP, AnimatedRewardE::MONSTER_MAXHP, AnimatedRewardE::MONSTER_HP_MAXHP})
        animator->registerTarget(*health_, kind);
    attributes_->registerRewardAnimationParticipants();
}

void MonsterDetailsScreen::unregisterRewardAnimationParticipants() {
    Screen::unregisterRewardAnimationParticipants();
    auto* animator = RewardAnimator::instance();
    if (!animator || !viewport_) return;
    animator->unregisterSource(*viewport_);
    // Targets are removed by widget and not by kind, so the health bar needs one call here against
    // three when registering.
    animator->unregisterTarget(*levelBar_);
    animator->unregisterTarget(*trainingBox_);
    animator->unregisterTarget(*health_);
    attributes_->unregisterRewardAnimationParticipants();
}

}  // namespace gui
