/*
 * Runs the screen on which a team is put together before a fight, with the player's team on the
 * left half and the opponents on the right. The user, the products and the data of the panels may
 * arrive in any order; each arrival calls checkIn, which opens the screen once, when all are there
 * and the first layout is done. The drawer, the start of a fight and the way back then slide or
 * fade the same parts, so flags for each of these phases keep late callbacks from undoing a newer
 * state. A fight leaves through initCombat and blendOut, the back button through a fade of the
 * cover, and both end in onExit.
 */
#include "gui/components/grouping/GroupingScreen.h"

#include "assets/Asset.h"
#include "gui/components/common/BalanceComponent.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/common/LevelXpComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/grouping/GroupingCollectionComponent.h"
#include "gui/components/grouping/GroupingOpponentsComponent.h"
#include "gui/components/grouping/GroupingTeamComponent.h"
#include "gui/components/map/CombatLocationPreviewIcon.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/rewards/RewardAnimator.h"
#include "gui/components/shop/SmallProductProvider.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/components/tutorial/TutorialResourceButton.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/log/Logger.h"
#include "kernel/log/Screens.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/BalanceUtils.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {

using kernel::AnimatedRewardE;
using kernel::CurrencyE;
using kernel::DeviceBack;

namespace {

constexpr const char* OWN_ATLASES[] = {"assets/{X}/combat", "assets/{X}/fi", "assets/{X}/monstercards",
                                       "assets/{X}/monsterstuff"};

constexpr double EDGE = 5;
constexpr double HEADER_GAP = 15;
constexpr double BANNER_TOP = 30;
constexpr double BANNER_HEIGHT = 32;
constexpr double BANNER_MARGIN = 30;
/// How far the banner keeps from the middle of each half, where the cards nearest the title stand: a long title is
/// drawn smaller rather than cover them.
constexpr double BANNER_CLEARANCE = 45;
/// A banner is never drawn smaller than this, whatever the room.
constexpr double BANNER_MIN_SCALE = 0.1;
/// The width of a half that holds the panels' outermost cards with a little room beside them. On a narrower screen
/// (4:3) both panels are drawn smaller instead of cutting those cards off.
constexpr double PANEL_DESIGN_WIDTH = 200;
constexpr double XP_BOTTOM = 45;
constexpr double ICON_SIZE = 50;
constexpr double BAR_HEIGHT = 16;
constexpr double BUTTON_HEIGHT = 25;
constexpr double FORMULA_SIZE = 34;
constexpr double OPENER_SIZE = 34;
constexpr double OPENER_ICON = 24;
constexpr double PRODUCT_SIZE = 30;
constexpr double PRODUCT_GAP = 2;
// Far enough above the top edge to take the header out of sight; slideHeader moves it between here
// and 0.
constexpr double HEADER_AWAY = -45;
constexpr double CLOCK_FPS = 30;
constexpr double CLOCK_LEFT = 22;
constexpr double CLOCK_GAP = 2;
// Beginnings of item ids, by which updateProducts sorts the products into the two lists. A product
// whose first item begins with neither is not offered here.
constexpr auto CONVERTS = "Convert_";
constexpr auto MEDI_PACKS = "MediPack_";

// Highest sorting first; products with equal values keep the order in which they came. It works on
// its own copy, and no element may be null.
std::vector<Ref<kernel::ProductVO>> sortedBySorting(std::vector<Ref<kernel::ProductVO>> products) {
    std::stable_sort(products.begin(), products.end(),
                     [](const auto& a, const auto& b) { return a->sorting > b->sorting; });
    return products;
}

}  // namespace

// The three large parts exist from here on, so that their data can be set before the screen is
// initialized. The rest is built in initialize and is null until then.
GroupingScreen::GroupingScreen(kernel::CombatLocationVO& location)
    : LayoutGroupLocaled(AnchorLayout{}), location_(&location) {
    frameContainer_ = make<LayoutGroup>(AnchorLayout{});
    team_ = make<GroupingTeamComponent>(*frameContainer_);
    opponents_ = make<GroupingOpponentsComponent>(location);
    // The icon is built later than this handler is bound, hence the test.
    opponents_->onUnlockStart.add(bind(this, [this] {
        if (icon_) icon_->animateUnlock();
    }));
    collection_ = make<GroupingCollectionComponent>();
    DeviceBack::addScreen(*this);
    setLayoutData(fill());
}

// The state is read before the base call, which initializes the screen, so that the tutorial gets
// this container once and with its controls in place.
void GroupingScreen::initializeNow() {
    const bool first = !isInitialized();
    LayoutGroupLocaled::initializeNow();
    if (first) TutorialComponents::instance().addContainer(*this);
}

std::vector<std::string> GroupingScreen::listAtlasInterest() const {
    return {std::begin(OWN_ATLASES), std::end(OWN_ATLASES)};
}

// The screen's own atlases and the shared hud one, which listAtlasInterest leaves out.
std::vector<std::string> GroupingScreen::atlasesToDecodeAhead() {
    std::vector<std::string> atlases{std::begin(OWN_ATLASES), std::end(OWN_ATLASES)};
    atlases.emplace_back("assets/{X}/hud");
    return atlases;
}

// Children are added from back to front, so the order of the calls is also the order of drawing:
// the drawer comes after the footer, and the cover last, over everything. The user and the
// products are applied at the end, since their setters could do nothing while the controls were
// missing.
void GroupingScreen::initialize() {
    LayoutGroupLocaled::initialize();
    kernel::Screens::CURRENT = "grouping";
    kernel::Logger::addScreen("grouping");
    GuiSounds::playFX("grouping_screen_creation");
    GuiSounds::playAmbient("grouping_screen");

    // Invisible, but it takes every touch, so that nothing beneath the screen can be tapped.
    const auto catcher = make<display::Quad>(1, 1, 0x000000);
    catcher->setAlpha(0.01);
    // Black that is added to the picture changes no colour.
    catcher->setBlendMode(display::BlendMode::Add);
    setBackgroundSkin(catcher);

    place(*team_, {.top = 0, .bottom = 0, .left = 0, .percentWidth = 50});
    place(*opponents_, {.top = 0, .right = 0, .bottom = 0, .percentWidth = 50});
    separator_ = add<AtlasImageLoader>({.top = 0, .bottom = 0, .centerX = 0}, "hud/frg/grouping_line", SCALED);
    separator_->setWidth(3);
    buildLocation();
    versus_ = add<AtlasImageLoader>(centered(), "hud/icons/icon_vs");
    barGroup_ = add<LayoutGroup>({.right = EDGE, .bottom = EDGE, .left = EDGE}, AnchorLayout{});
    barGroup_->setHeight(BAR_HEIGHT);
    bar_ = make<ProgressBarComponent>();
    bar_->setStyle("loading");
    bar_->setLabelEnabled(false);
    bar_->setMax(PROGRESS_MAX);
    bar_->setCurrent(0);
    barGroup_->place(*bar_, fill());
    barLabel_ = barGroup_->add<Label>(centered(0, -1), "small_bold", localized("generic", "percent", {"0"}));
    buildHeader();
    buildFooter();
    place(*frameContainer_, fill());
    place(*collection_, {.top = 0, .bottom = 0, .left = 0});
    collection_->onAnimate.add(bind(this, &GroupingScreen::collectionAnimate));
    // Starts clear and turns black while the parts are still hidden; checkIn then shows them
    // beneath it and clears it again.
    cover_ = make<display::Quad>(1, 1, 0x000000);
    cover_->setAlpha(0);
    addChild(*cover_);

    // checkIn shows these again except the versus sign and the progress bar, which wait for
    // initCombat.
    for (Control* part : {static_cast<Control*>(team_.get()), static_cast<Control*>(opponents_.get()),
                          static_cast<Control*>(separator_.get()), static_cast<Control*>(banner_.get()),
                          static_cast<Control*>(xpDecorator_.get()), static_cast<Control*>(iconDecorator_.get()),
                          static_cast<Control*>(header_.get()), static_cast<Control*>(footer_.get()),
                          static_cast<Control*>(versus_.get()), static_cast<Control*>(barGroup_.get())}) {
        part->setVisible(false);
    }
    // Visibility alone would make them appear at once; from zero, initCombat can fade them in.
    versus_->setAlpha(0);
    barGroup_->setAlpha(0);
    // checkIn takes these handlers off again as soon as it has gone through.
    for (auto* signal : {&team_->onData, &opponents_->onData, &collection_->onData}) {
        signal->add(bind(this, &GroupingScreen::checkIn));
    }
    team_->onSelected.add(bind(this, [this](int) { collection_->show(); }));

    tween::to(*cover_, HORIZONTAL_IN_DURATION, {tween::alpha(1)});
    // Raised when the fade-in would end, even when the check-in has taken the cover over from it by then: the home
    // screen beneath hides on it.
    tween::delayedCall(HORIZONTAL_IN_DURATION, bind(this, &GroupingScreen::raiseVisible));
    // Catches up on products and a user that were set before the controls existed.
    updateProducts();
    updateUser();
    registerRewardAnimationParticipants();
}

void GroupingScreen::buildHeader() {
    header_ = add<LayoutGroup>({.top = 0, .right = 0, .left = 0}, AnchorLayout{});
    header_->setHeight(HEADER_HEIGHT);
    headerLeft_ = header_->add<LayoutGroup>({.left = EDGE, .centerY = 0},
                                            HorizontalLayout{.gap = HEADER_GAP, .verticalAlign = VAlign::Middle});
    auto& left = headerLeft_;
    back_ = make<Button>("back");
    back_->setName("grouping-back");
    back_->on(TRIGGERED).add(bind(this, &GroupingScreen::goBack));
    auto backDecorator = make<PushDecorator>(*back_, PushDecorator::Horizontal::Left, PushDecorator::Vertical::Top);
    backDecorator->sound = "back";
    left->place(*backDecorator, {});
    xp_ = make<LevelXpComponent>();
    left->place(*make<PushDecorator>(*xp_), {});
    headerRight_ = header_->add<LayoutGroup>({.right = EDGE, .centerY = 0}, HorizontalLayout{.gap = EDGE});
    auto& right = headerRight_;
    premium_ = right->add<BalanceComponent>();
    free_ = right->add<BalanceComponent>();
    for (const auto& balance : {premium_, free_}) {
        balance->onPlus.add(bind(this, [this](CurrencyE currency) { onBalance.execute(currency); }));
    }
}

// Makes a closed list that opens from an icon button. Its entries come from updateProducts, and a
// tap on one is passed on through onShop if the entry is a product.
Ref<DropDownLayerList> GroupingScreen::productList(const std::string& icon) {
    auto list = make<DropDownLayerList>(&LayerList::provide<SmallProductProvider>, SmallProductProvider::LAYERS,
                                        VerticalLayout{.gap = PRODUCT_GAP}, false);
    list->setSize(OPENER_SIZE, OPENER_SIZE);
    auto image = make<AtlasImageLoader>(icon);
    image->setSize(OPENER_ICON, OPENER_ICON);
    list->button().setDefaultIcon(image);
    list->list().setWidth(PRODUCT_SIZE);
    list->list().onTrigger.add(bind(this, [this](Object* vo) {
        if (auto* product = dynamic_cast<kernel::IProduct*>(vo)) onShop.execute(product);
    }));
    return list;
}

// The download, fight and skip buttons share the middle of the footer, and applyFooterButtons
// shows one of them. All three, and the collection made in the constructor, must exist before the
// apply calls at the end.
void GroupingScreen::buildFooter() {
    footer_ = add<LayoutGroup>({.right = 0, .left = 0}, AnchorLayout{});
    footer_->setHeight(FOOTER_HEIGHT);
    footer_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/filter_background", SCALED));

    formula_ = make<Button>();
    formula_->setName("grouping-formula");
    formula_->setSize(FORMULA_SIZE, FORMULA_SIZE);
    auto formulaIcon = make<AtlasImageLoader>("hud/icons/icon_formula");
    formulaIcon->setSize(FORMULA_SIZE, FORMULA_SIZE);
    formula_->setDefaultIcon(formulaIcon);
    formula_->on(TRIGGERED).add(bind(this, [this] { onFormula.execute(); }));
    footer_->place(*make<SecondaryDecorator>(*formula_), {.left = EDGE, .centerY = 0});

    download_ = make<Button>("primary_green", localized("ui", "buttonLabelDownloadRequired"));
    download_->setHeight(BUTTON_HEIGHT);
    download_->on(TRIGGERED).add(bind(this, [this] { onDownload.execute(); }));
    footer_->place(*make<PushDecorator>(*download_), centered());

    fight_ = make<TutorialResourceButton>(FIGHT_BUTTON_ID);
    fight_->setStyleNames({"primary_green"});
    fight_->setHeight(BUTTON_HEIGHT);
    fight_->button().on(TRIGGERED).add(bind(this, &GroupingScreen::fightPressed));
    fightDecorator_ = make<PrimaryDecorator>(*fight_);
    fightDecorator_->setupDisabledCallout(localized("callouts", "noCombatWarningTeamEmpty"));
    footer_->place(*fightDecorator_, centered());

    skip_ = make<ResourceButton>();
    skip_->setStyleNames({"primary_green"});
    skip_->setHeight(BUTTON_HEIGHT);
    skip_->button().on(TRIGGERED).add(bind(this, &GroupingScreen::skipPressed));
    footer_->place(*make<SecondaryDecorator>(*skip_), centered());

    converts_ = productList("fi/default/Convert_group");
    // The list beside it takes 5 to 39 from the right edge, which leaves a gap of 6.
    // fitFightButton measures the room for the fight button from this list's x.
    footer_->place(*converts_, {.right = 45, .centerY = 0});
    mediPacks_ = productList("fi/default/MediPack_group");
    footer_->place(*mediPacks_, {.right = EDGE, .centerY = 0});

    // Must be known before applyFooterButtons, which chooses the visible button by it.
    downloadNeeded_ = !assets::Asset::provider().hasKey(location_->presentation3d());
    applyLabels();
    applyFooterButtons();
    applyEnabling();
}

// Builds what belongs to the location: title banner, experience and icon with countdown.
// followWait comes last because it needs the countdown and its clock.
void GroupingScreen::buildLocation() {
    banner_ = add<LayoutGroup>({.top = BANNER_TOP, .centerX = 0}, AnchorLayout{});
    banner_->setHeight(BANNER_HEIGHT);
    banner_->setBackgroundSkin(
        make<AtlasImageLoader>("chests/banner/sticker_" + location_->chestRarity().color(), SCALED));
    bannerTitle_ = banner_->add<Label>(centered(0, -6), "large_bold", location_->title());
    bannerTitle_->setName("grouping-title");

    xpReward_ = make<LayoutGroupCallout>(
        HorizontalLayout{.gap = 5, .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    xpReward_->setSize(75, 25);
    xpReward_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/xp_Frame", SCALED));
    xpStar_ = xpReward_->add<AtlasImageLoader>("hud/icons/icon_e_xp");
    xpStar_->setScale(0.75);
    xpLabel_ = xpReward_->add<Label>("outline_e", localized("ui", "experience", {std::to_string(location_->xp())}));
    xpLabel_->setScale(0.75);
    // Stages have a text of their own for the experience; every other location uses the common
    // one.
    const bool stage = dynamic_cast<kernel::StageVO*>(location_.get()) != nullptr;
    xpReward_->setCallout(localized("callouts", std::string("combatXP_") + (stage ? "stars" : "same")));
    xpDecorator_ = make<PushDecorator>(*xpReward_);
    place(*xpDecorator_, {.bottom = XP_BOTTOM, .centerX = 0});

    iconGroup_ = make<LayoutGroup>(AnchorLayout{});
    iconGroup_->setSize(ICON_SIZE, ICON_SIZE);
    icon_ = CombatLocationPreviewIcon::of(*location_);
    icon_->setScale(0.5);
    icon_->setCombatLocation(location_);
    iconGroup_->place(*icon_, centered());
    cooldown_ = iconGroup_->add<LayoutGroup>({.bottom = 5, .centerX = 0}, AnchorLayout{});
    cooldown_->setScale(0.5);
    clock_ = make<ClockComponent>("bold", false);
    clock_->setEntities(2);
    cooldown_->place(*clock_, {.right = 0, .centerY = 0});
    auto frames = assets::Asset::getTextures("hud/movies/clock_00");
    // Without frames there is no film and clockMovie_ stays null; the countdown works without it.
    if (!frames.empty()) {
        // The film starts 22 left of the countdown, or further if it is wide: a width of 30 gives
        // -32, a width of 10 stays at -22.
        clockMovie_ = make<display::MovieClip>(std::move(frames), CLOCK_FPS);
        // Left of the countdown, whatever the size of the clock's pictures.
        clockMovie_->setPosition(std::min(-CLOCK_LEFT, -clockMovie_->width() - CLOCK_GAP), 0);
        cooldown_->addChild(*clockMovie_);
        // The film advances only while it is registered, and dispose has to take it out again.
        display::FrameScheduler::instance().add(*clockMovie_);
        clockMovie_->play();
    }
    iconDecorator_ = make<PushDecorator>(*iconGroup_);
    place(*iconDecorator_, centered());
    followWait();
}

// Lets go of the timer it followed before it takes the current one, so the handlers are never
// bound twice. With no wait left the timer is null, which hides the countdown and clears the
// clock.
void GroupingScreen::followWait() {
    if (followedTimer_) {
        followedTimer_->onChange.remove(bind(this, &GroupingScreen::waitChanged));
        followedTimer_->onComplete.remove(bind(this, &GroupingScreen::waitComplete));
    }
    followedTimer_ = location_->wait() > 0 ? location_->waitTimer() : nullptr;
    cooldown_->setVisible(followedTimer_ != nullptr);
    clock_->setTimer(followedTimer_);
    if (!followedTimer_) return;
    followedTimer_->onChange.add(bind(this, &GroupingScreen::waitChanged));
    followedTimer_->onComplete.add(bind(this, &GroupingScreen::waitComplete));
}

// The price of skipping follows the time that is left, so it is worked out anew at each change
// while the button shows.
void GroupingScreen::waitChanged() {
    if (skip_->visible()) skip_->resource("free", kernel::BalanceUtils::calculateSkipTimeFreeAmount(location_->wait()));
}

// Unbinds from the finished timer first and then asks the location again, as it may have a further
// wait. onUnlocked comes last, so that its listeners find buttons and labels up to date.
void GroupingScreen::waitComplete() {
    if (followedTimer_) {
        followedTimer_->onChange.remove(bind(this, &GroupingScreen::waitChanged));
        followedTimer_->onComplete.remove(bind(this, &GroupingScreen::waitComplete));
        followedTimer_ = nullptr;
    }
    followWait();
    applyEnabling();
    applyFooterButtons();
    applyLabels();
    onUnlocked.execute();
}

// Exactly one of the three is visible: a needed download goes before everything, then a wait
// brings the skip button, and otherwise it is the fight button.
void GroupingScreen::applyFooterButtons() {
    const bool waiting = location_->wait() > 0;
    download_->setVisible(downloadNeeded_);
    fight_->setVisible(!waiting && !downloadNeeded_);
    skip_->setVisible(waiting && !downloadNeeded_);
    if (skip_->visible()) skip_->resource("free", kernel::BalanceUtils::calculateSkipTimeFreeAmount(location_->wait()));
}

// The fight needs a location neither locked nor blocked and a valid team; skipping does not ask
// about the lock. The icon is left alone until the check-in is complete.
void GroupingScreen::applyEnabling() {
    fight_->setIsEnabled(!location_->locked() && !location_->blocked() && teamValid_);
    // Opening the drawer takes the skip button away until it closes.
    const bool drawerOpen = collection_ && collection_->opening();
    skip_->setIsEnabled(!location_->blocked() && teamValid_ && !drawerOpen);
    if (checkedIn_) iconGroup_->setIsEnabled(teamValid_);
}

// A level that is still missing goes before a location to finish first, and without either the
// button reads as a plain fight. A level restriction that is already met still lets the previous
// location name the button. Both buttons get the same text, as either may be the one shown.
void GroupingScreen::applyLabels() {
    std::string label = localized("ui", "buttonLabelCombat");
    auto* level = location_->levelRestriction();
    auto* previous = location_->locationRestriction();
    const bool previousInForce = previous && previous->isRestricted() && previous->location();
    const std::string previousLabel =
        previousInForce ? localized("ui", "buttonLabelFinishLocationFirst", {previous->location()->title()}) : "";
    // Both sides go to zero first, so that no amount is left from an earlier call when only one of
    // them is set below.
    fight_->resource("xp_p", 0);
    fight_->resource("xp_e", 0);
    if (level) {
        // A restriction without a user falls back to the side "p" and no experience needed.
        const auto* person = level->user() ? &level->user()->person() : nullptr;
        const std::string side = person ? person->side().pathAbbr() : "p";
        const std::int64_t needed = person ? person->calculateNeededXP(level->unlockLevel()) : 0;
        fight_->resource("xp_" + side, needed);
        if (level->isRestricted()) {
            label = localized("ui", "buttonLabelLevelNeeded", {std::to_string(level->unlockLevel())});
        } else if (previousInForce) {
            label = previousLabel;
        }
    } else if (previousInForce) {
        label = previousLabel;
    }
    fight_->setLabel(label);
    skip_->setLabel(label);
}

void GroupingScreen::fitPanels() {
    if (actualWidth() <= 0) return;
    const double scale = numbers::min(1, actualWidth() / 2 / PANEL_DESIGN_WIDTH);
    if (team_->scaleX() == scale) return;
    team_->setScale(scale);
    opponents_->setScale(scale);
}

void GroupingScreen::keepMarkClearOfIcon() {
    // The icon's own box, and a stage's number badge, which stands out of it on the right.
    if (!iconGroup_ || !opponents_) return;
    // Mapped into the panel's own units, since the panel may be drawn smaller than the icon's
    // group.
    const display::Matrix toPanel = iconGroup_->matrixTo(opponents_.get());
    double right = toPanel.map(Rect{0, 0, iconGroup_->width(), iconGroup_->height()}).right();
    if (const auto* stage = dynamic_cast<const StagePreviewIcon*>(icon_.get()); stage && stage->numberBadge())
        right = std::max(right, stage->numberBadge()->boundsIn(opponents_.get()).right());
    opponents_->setMarkClearance(right);
}

// Runs at every redraw, so each fit below changes something only when its result differs. The part
// after the firstLayout_ test runs through once, when the screen and its main parts have sizes,
// and opens the way for checkIn.
void GroupingScreen::draw() {
    // Before the panels are laid out: they lay their lines once, for the size they are first given.
    fitPanels();
    LayoutGroupLocaled::draw();
    if (cover_) cover_->setSize(actualWidth(), actualHeight());
    fitBanner();
    fitHeader();
    // A new width limit needs another layout. The method returns false once the limit fits, which
    // ends the round.
    if (fitFightButton()) invalidate(Invalid::Layout);
    keepMarkClearOfIcon();
    // The screen may settle at its final height after the first layout; a footer at rest follows the bottom edge.
    if (!firstLayout_ && !footerAway_ && !combatStarted_ && footerPlacedFor_ != actualHeight()) {
        // A slide still under way aims at the old height and would pull the footer back there.
        tween::killTweensOf(*footer_);
        footerPlacedFor_ = actualHeight();
        footer_->setY(actualHeight() - footer_->height());
    }
    if (!firstLayout_) return;
    // firstLayout_ stays set on this way out, so a later draw tries again.
    if (actualWidth() <= 0 || actualHeight() <= 0 || team_->width() <= 0 || opponents_->width() <= 0 ||
        header_->height() <= 0 || footer_->height() <= 0) {
        return;
    }
    collection_->setWidth(actualWidth());
    team_->setX(0);
    opponents_->setX(team_->width());
    footer_->setY(actualHeight() - footer_->height());
    footerPlacedFor_ = actualHeight();
    header_->setY(0);
    // Cleared before checkIn, together with ready_ being set; nothing else sets ready_, which is
    // why the screen can open only once.
    firstLayout_ = false;
    ready_ = true;
    checkIn();
}

void GroupingScreen::fitBanner() {
    if (!bannerTitle_ || bannerTitle_->width() <= 0 || actualWidth() <= 0) return;
    // The banner is as wide as its title and the margins beside it; one too wide for the room between the nearest
    // cards is drawn smaller as a whole, so that its title stays in proportion to it.
    const double wide = bannerTitle_->width() + 2 * BANNER_MARGIN;
    // For a screen of 480 with panels at full size the room is 240 - 90 = 150. A title of 140
    // makes the banner 200 wide, so it is drawn at 0.75.
    const double room = actualWidth() / 2 - 2 * BANNER_CLEARANCE * team_->scaleX();
    const double scale = std::clamp(room / wide, BANNER_MIN_SCALE, 1.0);
    if (banner_->scaleX() != scale) banner_->setScale(scale);
    // actualWidth is the size before scaling, while setWidth takes the scaled one: 200 at 0.75 is
    // set as 150.
    if (banner_->actualWidth() != wide) banner_->setWidth(wide * scale);
}

// Returns true only if the limit has changed. An x of zero means that the list has not been placed
// yet, so there is nothing to measure.
bool GroupingScreen::fitFightButton() {
    if (!fight_ || !converts_ || footer_->actualWidth() <= 0 || converts_->x() <= 0) return false;
    // The button stands in the middle, between the formula's button and the lists of products. A long label, as the
    // one that names the place to finish first, is drawn smaller rather than run over either of them.
    const double left = EDGE + FORMULA_SIZE + EDGE;
    const double right = footer_->actualWidth() - converts_->x() + EDGE;
    // The button is centred, so the wider side counts twice. In a footer of 480 the left side
    // takes 44 and the right 79 + 5 = 84, which leaves 480 - 168 = 312.
    const double room = footer_->actualWidth() - 2 * std::max(left, right);
    if (room <= 0 || fight_->button().maxWidth() == room) return false;
    fight_->button().setMaxWidth(room);
    return true;
}

void GroupingScreen::fitHeader() {
    if (!headerLeft_ || actualWidth() <= 0) return;
    // On a narrow screen the level and the balances would run into each other; both sides are drawn smaller then.
    const double natural = (headerLeft_->width() + headerRight_->width()) / headerLeft_->scaleX();
    if (natural <= 0) return;
    // The three edges are those at both ends and one between the sides: a natural width of 400 on
    // a screen of 320 gives (320 - 30) / 400 = 0.725.
    const double scale = numbers::min(1, (actualWidth() - 3 * EDGE - HEADER_GAP) / natural);
    if (headerLeft_->scaleX() == scale) return;
    headerLeft_->setScale(scale);
    headerRight_->setScale(scale);
}

// Called after each thing it waits for, and returns until all are there: the first layout, the
// user, the products and the monsters of the three parts. Whichever comes last opens the screen.
void GroupingScreen::checkIn() {
    if (!ready_ || !user_ || !products_ || !team_->monsters() || !collection_->monsters() || !opponents_->monsters()) {
        return;
    }
    // Cleared at once, so that later changes of user or products, which also end in this method,
    // do not open the screen again.
    ready_ = false;
    for (auto* signal : {&team_->onData, &opponents_->onData, &collection_->onData}) {
        signal->remove(bind(this, &GroupingScreen::checkIn));
    }
    for (Control* part : {static_cast<Control*>(team_.get()), static_cast<Control*>(opponents_.get()),
                          static_cast<Control*>(header_.get()), static_cast<Control*>(footer_.get()),
                          static_cast<Control*>(separator_.get()), static_cast<Control*>(banner_.get()),
                          static_cast<Control*>(xpDecorator_.get()), static_cast<Control*>(iconDecorator_.get())}) {
        part->setVisible(true);
    }
    // The check-in fade takes the cover over from a build fade that may still run.
    tween::to(*cover_, HORIZONTAL_IN_DURATION, {tween::alpha(0)},
              {.onComplete = bind(this, &GroupingScreen::checkInComplete)});
}

void GroupingScreen::raiseVisible() {
    // Never once the player is on the way out, nor twice.
    if (goingBack_ || isDisposed() || std::exchange(visibleRaised_, true)) return;
    onVisible.execute(true);
}

// checkedIn_ has to be set before applyEnabling, which skips the icon without it. The unlock
// animation waits until here because the cover would have hidden its start.
void GroupingScreen::checkInComplete() {
    checkedIn_ = true;
    cover_->setVisible(false);
    applyEnabling();
    opponents_->checkUnlockAnimation();
}

// May come before initialize; updateUser then does nothing and is called again once the header is
// built.
void GroupingScreen::setUser(kernel::UserVO* user) {
    user_ = user;
    updateUser();
}

void GroupingScreen::updateUser() {
    if (!user_ || !xp_) return;
    xp_->setPerson(&user_->person());
    premium_->setBalance(&user_->getBalance(CurrencyE::PREMIUM));
    free_->setBalance(&user_->getBalance(CurrencyE::FREE));
    const std::string side = user_->person().side().pathAbbr();
    xpStar_->setTextureName("hud/icons/icon_" + side + "_xp");
    xpLabel_->setStyleName("outline_" + side);
    // The user may have been the last thing missing.
    checkIn();
}

// Before the check-in is complete the value is only kept; checkInComplete applies it.
void GroupingScreen::setTeamValid(bool valid) {
    teamValid_ = valid;
    if (checkedIn_) applyEnabling();
}

// Keeps a copy of the map and listens to each product in it. The old products are released first,
// so a replaced one can no longer trigger an update; null only releases, which is how dispose uses
// it.
void GroupingScreen::setProducts(const kernel::ProductMap* products) {
    if (products_) {
        for (const auto& [sku, product] : *products_) {
            if (product) product->radio.remove(bind(this, &GroupingScreen::updateProducts));
        }
    }
    if (products) {
        products_ = *products;
    } else {
        products_.reset();
    }
    if (products_) {
        for (const auto& [sku, product] : *products_) {
            if (product) product->radio.add(bind(this, &GroupingScreen::updateProducts));
        }
    }
    updateProducts();
}

// Runs for a new map and for each signal from one of its products. It returns until both lists
// exist, and initialize calls it again then.
void GroupingScreen::updateProducts() {
    if (!products_ || !converts_ || !mediPacks_) return;
    std::vector<Ref<kernel::ProductVO>> converts, mediPacks;
    double convertsOwned = 0;
    double mediPacksOwned = 0;
    for (const auto& [sku, product] : *products_) {
        // Without a price there is nothing to buy here, and without an item the product cannot be
        // assigned to a list.
        if (!product || !product->price() || product->items().empty()) continue;
        const auto& item = *product->items().front();
        if (item.id().starts_with(CONVERTS)) {
            converts.push_back(product);
            convertsOwned += item.currentAmount();
        } else if (item.id().starts_with(MEDI_PACKS)) {
            mediPacks.push_back(product);
            mediPacksOwned += item.currentAmount();
        }
    }
    // A list that is filled already is rebuilt only when the number of products changes; otherwise
    // just the counts below are refreshed.
    const auto fillList = [](DropDownLayerList& dropDown, const std::vector<Ref<kernel::ProductVO>>& group) {
        auto& list = dropDown.list();
        if (list.numProviders() > 0 && list.data().size() == group.size()) return;
        std::vector<Ref<Object>> data;
        for (const auto& product : sortedBySorting(group)) data.push_back(product);
        const double n = static_cast<double>(group.size());
        // One gap fewer than products: three give 3 * 30 + 2 * 2 = 94. The max keeps an empty
        // group at 0 instead of -2.
        list.setHeight(PRODUCT_SIZE * n + PRODUCT_GAP * std::max(0.0, n - 1));
        list.setData(std::move(data));
    };
    fillList(*converts_, converts);
    fillList(*mediPacks_, mediPacks);
    converts_->setCount(convertsOwned);
    mediPacks_->setCount(mediPacksOwned);
    checkIn();
}

// The header and the footer make room while the drawer is open and return when it closes.
void GroupingScreen::collectionAnimate(bool showing) {
    slideFooter(showing);
    slideHeader(showing);
}

// Any earlier slide is stopped first, as its end could hide a footer that is coming back. The flag
// and the height noted here tell draw to leave the footer to this slide.
void GroupingScreen::slideFooter(bool away) {
    tween::killTweensOf(*footer_);
    footerAway_ = away;
    footerPlacedFor_ = actualHeight();
    if (away) {
        footer_->setTouchable(false);
        // applyEnabling decides about this button again once the footer is back.
        skip_->setIsEnabled(false);
        // Below the edge it is hidden as well, so that no part of its buttons is still drawn along the edge.
        tween::to(*footer_, VERTICAL_DURATION, {tween::y(actualHeight())},
                  {.onComplete = bind(this, [this] { footer_->setVisible(false); })});
        return;
    }
    // Shown before it moves, because the slide away hides it at its end.
    footer_->setVisible(true);
    tween::to(*footer_, VERTICAL_DURATION, {tween::y(actualHeight() - footer_->height())},
              {.onComplete = bind(this, [this] {
                   // A fight that has begun in the meantime keeps the footer out of reach.
                   if (combatStarted_) return;
                   footer_->setTouchable(true);
                   applyEnabling();
               })});
}

void GroupingScreen::slideHeader(bool away) {
    tween::killTweensOf(*header_);
    if (away) {
        header_->setTouchable(false);
        tween::to(*header_, VERTICAL_DURATION, {tween::y(HEADER_AWAY)});
        return;
    }
    tween::to(*header_, VERTICAL_DURATION, {tween::y(0)}, {.onComplete = bind(this, [this] {
                                                               if (!combatStarted_) header_->setTouchable(true);
                                                           })});
}

// Called before onCombat and onSkip are raised, so a second tap cannot start the same thing twice
// or set off another button.
void GroupingScreen::freezeButtons() {
    for (Control* button : {static_cast<Control*>(formula_.get()), static_cast<Control*>(fight_.get()),
                            static_cast<Control*>(skip_.get()), static_cast<Control*>(download_.get())}) {
        button->setTouchable(false);
    }
}

void GroupingScreen::fightPressed() {
    if (!fight_->isEnabled()) return;
    freezeButtons();
    onCombat.execute();
}

void GroupingScreen::skipPressed() {
    if (!skip_->isEnabled()) return;
    freezeButtons();
    onSkip.execute();
}

// combatStarted_ comes first, since the ends of the slides, draw and goBack all go by it. It does
// not raise onCombat: fightPressed does that, and the fight's start is then shown through this
// method.
void GroupingScreen::initCombat() {
    combatStarted_ = true;
    // Before hide, so that closing the drawer cannot bring the header and the footer back in.
    collection_->onAnimate.remove(bind(this, &GroupingScreen::collectionAnimate));
    collection_->hide();
    iconGroup_->setIsEnabled(false);
    xpReward_->setIsEnabled(false);
    iconDecorator_->setActive(false);
    slideFooter(true);
    slideHeader(true);
    team_->initCombat();
    opponents_->initCombat();
    // Their alpha is still zero from initialize, so they appear only with the fades below.
    versus_->setVisible(true);
    barGroup_->setVisible(true);
    for (Control* part : {static_cast<Control*>(banner_.get()), static_cast<Control*>(xpDecorator_.get()),
                          static_cast<Control*>(iconDecorator_.get())}) {
        tween::to(*part, VERTICAL_DURATION, {tween::alpha(0)});
    }
    tween::to(*versus_, VERTICAL_DURATION, {tween::alpha(1)});
    tween::to(*barGroup_, VERTICAL_DURATION, {tween::alpha(1)});
}

std::string GroupingScreen::progressText() const {
    return barLabel_ ? barLabel_->text() : std::string();
}

// The amount is in the bar's own units, out of PROGRESS_MAX, and is added to what is there. The
// label shows the share as a whole percentage: half of the maximum reads 50.
void GroupingScreen::addInitProgress(double amount) {
    bar_->setCurrent(bar_->current() + amount);
    barLabel_->setText(
        localized("generic", "percent", {numbers::toText(numbers::round(bar_->current() / PROGRESS_MAX * 100))}));
}

// Takes off fractions left by the added amounts. Adding zero then brings the label up to date.
void GroupingScreen::roundInitProgress() {
    bar_->setCurrent(numbers::round(bar_->current()));
    addInitProgress(0);
}

// Opens the screen like a curtain, each panel going 30 beyond its own edge. All fades take as long
// as the slides, so onExit, raised by the opponents' slide, comes when everything is gone.
void GroupingScreen::blendOut() {
    tween::to(*team_, HORIZONTAL_OUT_DURATION, {tween::x(-(team_->width() + 30))});
    tween::to(*opponents_, HORIZONTAL_OUT_DURATION, {tween::x(actualWidth() + 30)},
              {.onComplete = bind(this, [this] { onExit.execute(); })});
    for (DisplayObject* part :
         {static_cast<DisplayObject*>(separator_.get()), static_cast<DisplayObject*>(banner_.get()),
          static_cast<DisplayObject*>(xpDecorator_.get()), static_cast<DisplayObject*>(versus_.get()),
          static_cast<DisplayObject*>(barGroup_.get())}) {
        tween::to(*part, HORIZONTAL_OUT_DURATION, {tween::alpha(0)});
    }
}

// Refused once a fight has started or a first call is under way. The cover goes black, the panels
// are hidden behind it, and it clears again over whatever lies beneath before onExit is raised.
void GroupingScreen::goBack() {
    if (goingBack_ || combatStarted_) return;
    goingBack_ = true;
    // Otherwise the closing drawer could start the slides of the header and the footer again.
    collection_->onAnimate.remove(bind(this, &GroupingScreen::collectionAnimate));
    collection_->hide();
    // The frame lies outside the panels that the cover's fade hides; it would show over the screen below.
    team_->closeFrame();
    cover_->setVisible(true);
    // Raised before the fade, so the screen beneath has the whole time of the darkening to come
    // back.
    onVisible.execute(false);
    // A check-in fade still running would end in checkInComplete, which hides the cover.
    tween::killTweensOf(*cover_);
    tween::to(*cover_, VERTICAL_DURATION, {tween::alpha(1)}, {.onComplete = bind(this, [this] {
                                                                  setPanelsShown(false);
                                                                  exitAfterFade();
                                                              })});
}

// The versus sign and the progress bar are left out: they show only in a fight, from which goBack
// does not lead.
void GroupingScreen::setPanelsShown(bool shown) {
    for (Control* part : {static_cast<Control*>(header_.get()), static_cast<Control*>(footer_.get()),
                          static_cast<Control*>(team_.get()), static_cast<Control*>(opponents_.get()),
                          static_cast<Control*>(banner_.get()), static_cast<Control*>(xpDecorator_.get()),
                          static_cast<Control*>(iconDecorator_.get()), static_cast<Control*>(separator_.get())}) {
        part->setVisible(shown);
    }
}

// Starts with the cover black and the panels hidden, so what lies beneath is revealed and not this
// screen.
void GroupingScreen::exitAfterFade() {
    tween::to(*cover_, VERTICAL_DURATION, {tween::alpha(0)}, {.onComplete = bind(this, [this] { onExit.execute(); })});
}

// Asks the assets again instead of taking the download's success for granted; if the key is still
// missing, the download button stays.
void GroupingScreen::downloadComplete() {
    downloadNeeded_ = !assets::Asset::provider().hasKey(location_->presentation3d());
    applyFooterButtons();
}

// Valid only after initialize, which builds the button; the same goes for fightCallout.
ResourceButton& GroupingScreen::fightButton() const {
    return *fight_;
}

bool GroupingScreen::cooldownShown() const {
    return cooldown_ && cooldown_->visible();
}

const std::string& GroupingScreen::fightCallout() const {
    return fightDecorator_->disabledCallout;
}

// Rewards fly to the balances and the level in the header, so the header must be built. Without an
// animator there is nothing to register.
void GroupingScreen::registerRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    if (!animator || !xp_) return;
    animator->registerTarget(*free_, AnimatedRewardE::FREE);
    animator->registerTarget(*premium_, AnimatedRewardE::PREMIUM);
    animator->registerTarget(*xp_, AnimatedRewardE::USER_PROGRESS);
}

void GroupingScreen::unregisterRewardAnimationParticipants() {
    auto* animator = RewardAnimator::instance();
    if (!animator || !xp_) return;
    animator->unregisterTarget(*free_);
    animator->unregisterTarget(*premium_);
    animator->unregisterTarget(*xp_);
}

// Can be called at any stage, also before initialize, when most controls are still null; what
// needs them stands inside the isInitialized test. Callbacks are cut off before the base class
// takes the parts down.
void GroupingScreen::dispose() {
    if (isDisposed()) return;
    TutorialComponents::instance().removeContainer(*this);
    DeviceBack::removeScreen(*this);
    if (isInitialized()) {
        GuiSounds::playFX("grouping_screen_destruction");
        GuiSounds::stopAmbient("grouping_screen");
        for (DisplayObject* part :
             {static_cast<DisplayObject*>(cover_.get()), static_cast<DisplayObject*>(header_.get()),
              static_cast<DisplayObject*>(footer_.get()), static_cast<DisplayObject*>(team_.get()),
              static_cast<DisplayObject*>(opponents_.get()), static_cast<DisplayObject*>(versus_.get()),
              static_cast<DisplayObject*>(barGroup_.get()), static_cast<DisplayObject*>(banner_.get()),
              static_cast<DisplayObject*>(xpDecorator_.get()), static_cast<DisplayObject*>(iconDecorator_.get()),
              static_cast<DisplayObject*>(separator_.get())}) {
            // The ends of these tweens raise onExit or touch other controls, which must not happen
            // after this point.
            if (part) tween::killTweensOf(*part);
        }
        unregisterRewardAnimationParticipants();
        premium_->onPlus.removeAll();
        free_->onPlus.removeAll();
        converts_->list().onTrigger.removeAll();
        mediPacks_->list().onTrigger.removeAll();
    }
    if (clockMovie_) {
        display::FrameScheduler::instance().remove(*clockMovie_);
        clockMovie_->stop();
    }
    for (auto* signal : {&onCombat, &onSkip, &onDownload, &onFormula, &onExit, &onUnlocked}) signal->dispose();
    onVisible.dispose();
    onShop.dispose();
    onBalance.dispose();
    // The timer comes from the location, not from this screen, so the handlers have to be taken
    // off here.
    if (followedTimer_) {
        followedTimer_->onChange.remove(bind(this, &GroupingScreen::waitChanged));
        followedTimer_->onComplete.remove(bind(this, &GroupingScreen::waitComplete));
        followedTimer_ = nullptr;
    }
    // Releases the products' signals. The update that it calls returns at once, as no products are
    // left.
    setProducts(nullptr);
    user_ = nullptr;
    LayoutGroupLocaled::dispose();
}

}  // namespace gui
