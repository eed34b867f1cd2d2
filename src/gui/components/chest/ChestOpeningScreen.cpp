/*
 * Plays the opening of a chest: a title banner flies in, the lid opens, and the rewards come out
 * one card at a time until onDone fires. update announces the chest once, when chest, user and
 * built stage are all there. popReward starts the show when the rewards and the monsters have
 * arrived; it takes the next reward, showNextReward flies it out, and a tap or popRewardExternal
 * asks for the one after. hasTimeOut_ bars a further pop until the current card is on its way, and
 * popRewardRequested_ keeps a request that came too early.
 */
#include "gui/components/chest/ChestOpeningScreen.h"

#include "assets/Asset.h"
#include "gui/components/chest/ChestRewardComponent.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/utils/GuiSounds.h"
#include "kernel/vo/chest/BonusChestVO.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/AssetStore.h"
#include "platform/display/Filter.h"
#include "platform/display/MovieClip.h"
#include "platform/display/ParticleEmitter.h"
#include "platform/display/Quad.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

using tween::frames;

constexpr double STAGE_SIZE = 170;
constexpr double BANNER_HEIGHT = 48;
constexpr double BANNER_MIN_WIDTH = 337;
constexpr double BANNER_TOP = 10;
constexpr double TITLE_SPACE = 45;
/// On a narrow screen the banner keeps this much of the screen free at each side, and the title this much of the
/// banner's ends; a title that still does not fit rests smaller.
constexpr double BANNER_MARGIN = 8;
constexpr double NARROW_TITLE_SPACE = 30;
/// How far the reward panel's texts reach from the card's left edge, and how far into the stage the chest's picture
/// begins: a card that would reach the chest lands further left, though never closer than the margin to the edge.
constexpr double PANEL_REACH = 178;
constexpr double CHEST_INSET = 22;
constexpr double CARD_MARGIN = 8;
constexpr double TEXT_GAP = 4;
// The card waits here, inside the chest's picture, at a tenth of its size, so that it seems to
// grow out of the box. The coordinates are the stage's, not the screen's.
constexpr double CARD_REST_X = 70;
constexpr double CARD_REST_Y = 95;
constexpr double CARD_REST_SCALE = 0.1;
constexpr double CARD_LANDING_Y = 35;
constexpr double CARD_HALF_WIDTH = 35;
constexpr double CARD_HEIGHT = 100;
constexpr double EMITTER_SCALE = 0.5;
constexpr double LIGHT_SIZE = 69;
constexpr double LENS_SIZE = 139;
constexpr double LENS_START_SCALE = 0.2;
constexpr double BACK_HINT_MARGIN = 20;
constexpr double BACK_HINT_BOTTOM = 4;
constexpr double BACK_HINT_PADDING = 3;
constexpr double BACK_HINT_FADE_SECONDS = 0.25;
constexpr auto PARTICLES = "assets/particles/rarity/";
/// Each card plays it anew, cutting off the last card's.
constexpr auto CARD_SOUND = "chest_screen_card_reward";

/// The tint of the shine over an opening chest, by rarity.
std::uint32_t shineTint(kernel::RarityE rarity) {
    switch (rarity.value()) {
        case kernel::RarityE::UNCOMMON: return 0x19A1B2;
        case kernel::RarityE::RARE: return 0xAD9406;
        case kernel::RarityE::LEGENDARY: return 0xA03B1B;
        case kernel::RarityE::EPIC: return 0x91359D;
        // COMMON has no case of its own and takes this tint.
        default: return 0x468430;
    }
}

// With the default size, each piece of the chest fills the same square as the stage, so the pieces
// line up without offsets of their own.
Ref<AtlasImageLoader> part(LayoutGroup& parent, const std::string& texture, double size = STAGE_SIZE) {
    auto image = parent.add<AtlasImageLoader>(texture);
    image->setSize(size, size);
    return image;
}

/// A linear step of the box's frame-counted jumps.
tween::Options linear(Callback<> onComplete = nullptr) {
    return {.ease = tween::LINEAR, .onComplete = std::move(onComplete)};
}

}  // namespace

ChestOpeningScreen::ChestOpeningScreen() : TutorialLayoutGroup(nullptr, nullptr, HIGHLIGHT_ID) {
    setLayout(AnchorLayout{});
    setLayoutData(fill());
}

void ChestOpeningScreen::initialize() {
    TutorialLayoutGroup::initialize();
    // Takes touches over the whole screen.
    setBackgroundSkin(make<display::Quad>(1, 1, 0x000000));
    // This image and the vignette are added before the column and the banner; openChest relies on
    // that order when it moves the banner to index 2.
    auto background = add<AtlasImageLoader>(fill(), "hud/bkg/background");
    background->setTiled(true);
    add<AtlasImageLoader>(fill(), "hud/bkg/background_vignette", SCALED);

    column_ = add<LayoutGroup>(LayoutData{.top = 0, .right = 0, .bottom = 0, .percentWidth = 50}, AnchorLayout{});
    stage_ = column_->add<LayoutGroup>(centered(0, 20), NoLayout{});
    stage_->setSize(STAGE_SIZE, STAGE_SIZE);
    shadow_ = part(*stage_, "hud/bkg/treasure_shadow");
    shadow_->setY(10);

    // The order of adding is the order of drawing: the back, the opened lid and the lights come
    // before the front, so the light seems to rise from inside the box. The closed lid and the
    // lock lie over the front until the chest opens.
    box_ = stage_->add<LayoutGroup>(NoLayout{});
    box_->setSize(STAGE_SIZE, STAGE_SIZE);
    backOrnament_ = part(*box_, "");
    part(*box_, "chests/box/Box_Back");
    // The opening lid waits hidden and paused until openLid shows it in place of the still picture
    // in closedLid_.
    lidMovie_ = make<display::MovieClip>(assets::Asset::getTextures("chests/cover/Deckel_"), 30);
    lidMovie_->setLoop(false);
    lidMovie_->setSize(STAGE_SIZE, STAGE_SIZE);
    lidMovie_->pause();
    lidMovie_->setCurrentFrame(1);
    lidMovie_->setVisible(false);
    box_->addChild(*lidMovie_);

    // Starts squashed to half height and low in the box; openChest stretches it to full height and
    // raises it to y 25 as the lid opens.
    lights_ = box_->add<LayoutGroup>(NoLayout{});
    lights_->setPosition(7, 78);
    lights_->setScaleY(0.5);
    shine_ = part(*lights_, "chests/effects/Lichtschein", 60);
    shine_->setScale(1.5);
    shine_->setPosition(40, -20);
    shine_->setBlendMode(display::BlendMode::Screen);
    auto sparkles = lights_->add<LayoutGroup>(NoLayout{});
    sparkles->setScale(1.5);
    sparkles->setPosition(30, 25);
    // The sparkles are drawn more colourful and turned towards the chest's light.
    const auto colourful = make<display::ColorMatrixFilter>();
    colourful->adjustSaturation(1.5);
    colourful->adjustHue(1.16);
    for (int index = 0; index < 3; ++index) {
        auto light = part(*sparkles, "chests/effects/Lichtpartikel", LIGHT_SIZE);
        light->setBlendMode(display::BlendMode::Add);
        light->setAlpha(0);
        light->setFilter(colourful);
        if (index == 1) {
            // A negative scale mirrors the picture to the left of its origin, so it is moved right
            // by its own width to cover the same square as the others.
            light->setScaleX(-1);
            light->setX(LIGHT_SIZE);
        }
        lightParticles_.push_back(light);
    }
    auto smallLens = part(*lights_, "chests/effects/Lichtlinse_klein", 20);
    smallLens->setPosition(40, 50);
    smallLens->setBlendMode(display::BlendMode::Add);
    const auto warmer = make<display::ColorMatrixFilter>();
    warmer->adjustHue(0.72);
    smallLens->setFilter(warmer);

    front_ = part(*box_, "chests/box/Box_Front_gry");
    closedLid_ = part(*box_, "chests/cover/Deckel_00");
    lockMovie_ = make<display::MovieClip>(assets::Asset::getTextures("chests/cover/Schloss_0"), 30);
    lockMovie_->setLoop(false);
    lockMovie_->setSize(STAGE_SIZE, STAGE_SIZE);
    lockMovie_->stop();
    box_->addChild(*lockMovie_);
    frontOrnament_ = part(*box_, "");
    lens_ = box_->add<LayoutGroup>(NoLayout{});
    lens_->setPosition(15, 20);
    lens_->setSize(LENS_SIZE, LENS_SIZE);
    lens_->setBlendMode(display::BlendMode::Add);
    bigLens_ = part(*lens_, "chests/effects/Lichtlinse_groß", LENS_SIZE);
    bigLens_->setScale(LENS_START_SCALE);
    // Keeps the small lens centred: 139 * 0.8 / 2 = 55.6, plus half of its shrunken width, 13.9,
    // gives 69.5, the middle of the full lens. openLid grows it to scale 1 while moving it to 0,
    // so the centre stays put.
    bigLens_->setPosition(LENS_SIZE * (1 - LENS_START_SCALE) / 2, LENS_SIZE * (1 - LENS_START_SCALE) / 2);
    bigLens_->setVisible(false);
    tween::to(*lens_, frames(9), {tween::alpha(0.5)});
    // The scheduler advances the movies frame by frame; dispose has to take them out again.
    for (const Ref<display::MovieClip>& movie : {lidMovie_, lockMovie_})
        display::FrameScheduler::instance().add(*movie);

    cardHolder_ = stage_->add<LayoutGroup>(NoLayout{});
    // The whole back turns with the card, frame and all.
    cardBack_ = cardHolder_->add<LayoutGroup>(AnchorLayout{});
    cardBack_->setSize(ChestRewardComponent::CARD_WIDTH, CARD_HEIGHT);
    cardBack_->add<AtlasImageLoader>(LayoutData{.top = 2.5, .right = -5, .bottom = -7.5, .left = -5},
                                     "hud/bkg/monster_frame_shadow", SCALED);
    cardBack_->add<AtlasImageLoader>(fill(), "hud/bkg/monster_frame", SCALED);
    cardBack_->add<AtlasImageLoader>(LayoutData{.top = 1, .right = 1, .bottom = 16, .left = 1},
                                     "hud/bkg/mf_hidden_back", SCALED);
    // Added after the back, so the face covers it where the two overlap during the turn.
    card_ = cardHolder_->add<ChestRewardComponent>();
    restCard();

    counterGroup_ = stage_->add<LayoutGroup>(AnchorLayout{});
    counterGroup_->setPosition(15, 120);
    counterGroup_->setSize(30, 30);
    counterGroup_->add<AtlasImageLoader>(centered(), "chests/icons/icon_cardcounter");
    counter_ = counterGroup_->add<Label>(centered(0, 2), "bold");
    counterGroup_->setVisible(false);

    // Only centred by the layout: its height on the screen belongs to the title's tweens, and a layout pass (moving it
    // behind the chest runs one) must not pull it back to the top.
    banner_ = add<LayoutGroup>(LayoutData{.centerX = 0}, AnchorLayout{});
    banner_->setHeight(BANNER_HEIGHT);
    bannerBackground_ = banner_->add<AtlasImageLoader>(fill(), "chests/banner/sticker_gre", SCALED);
    title_ = banner_->add<Label>(centered(0, -9), "superLarge_bold");
    title_->setAlpha(0);
    banner_->setAlpha(0);

    // On a strip of its own, since it lies over the foot of the chest.
    backHint_ = add<LayoutGroup>(
        LayoutData{.right = BACK_HINT_MARGIN, .bottom = BACK_HINT_BOTTOM, .left = BACK_HINT_MARGIN},
        VerticalLayout{.padding = {BACK_HINT_PADDING, BACK_HINT_PADDING, BACK_HINT_PADDING, BACK_HINT_PADDING}});
    backHint_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/combat_over_stats_background", SCALED));
    backHint_->add<MultiLineLabel>(percent(100), "small_bold")->setText(localized("ui", "chestOpeningBackHint"));
    // Touches pass through the hint, so a tap on it still counts as a tap on the screen.
    backHint_->setTouchable(false);
    backHint_->setAlpha(0);
    backHint_->setVisible(false);
    TutorialComponents::instance().addContainer(*this);
    // Chest, user, rewards and monsters may have been set before the parts existed, when update
    // and popReward could only return. Both run again here to catch up, and both do nothing if
    // something is still to come.
    update();
    popReward();
}

void ChestOpeningScreen::dispose() {
    TutorialComponents::instance().removeContainer(*this);
    disableTouch();
    // The parts are null if the screen goes before initialize has run, hence the check. Their
    // tweens carry callbacks into this screen and are stopped before the emitters and data are
    // dropped.
    for (DisplayObject* each : std::initializer_list<DisplayObject*>{
             banner_.get(), title_.get(), shadow_.get(), box_.get(), cardHolder_.get(), cardBack_.get(), card_.get(),
             lights_.get(), bigLens_.get(), lens_.get(), backHint_.get()}) {
        if (each) tween::killTweensOf(*each);
    }
    // The loops from startLights repeat endlessly, so they have to be stopped by hand.
    for (const auto& light : lightParticles_) tween::killTweensOf(*light);
    for (const Ref<display::MovieClip>& movie : {lidMovie_, lockMovie_}) {
        if (movie) display::FrameScheduler::instance().remove(*movie);
    }
    dropEmitter(chestEmitter_);
    dropEmitter(cardEmitter_);
    tween::killDelayedCallsTo(bind(this, [this] { onDone.execute(); }));
    slot_ = nullptr;
    bonus_ = nullptr;
    chest_ = nullptr;
    user_ = nullptr;
    levels_ = nullptr;
    onOpenSlot.removeAll();
    onOpenBonus.removeAll();
    onReward.removeAll();
    onDone.removeAll();
    onPopped.removeAll();
    TutorialLayoutGroup::dispose();
}

void ChestOpeningScreen::setSlot(kernel::ChamberSlotVO* slot) {
    slot_ = slot;
    chest_ = slot ? slot->chest() : nullptr;
    update();
}

void ChestOpeningScreen::setBonus(kernel::DailyBonusVO* bonus) {
    bonus_ = bonus;
    chest_ = nullptr;
    // If today has no entry, chest_ stays null and update announces nothing.
    if (bonus) {
        const auto today = bonus->consecutiveChests.find(bonus->today());
        if (today != bonus->consecutiveChests.end()) chest_ = today->second;
    }
    update();
}

void ChestOpeningScreen::setUser(kernel::UserVO* user) {
    if (user == user_) return;
    user_ = user;
    update();
}

void ChestOpeningScreen::setRewards(const kernel::RewardList& rewards) {
    // Replaces what was left of an earlier queue. A queue that was never set differs from an empty
    // one: without a queue the show waits, while an empty one still plays the title, opens the
    // chest and then goes straight to onDone.
    queue_.emplace(rewards.begin(), rewards.end());
    popReward();
}

void ChestOpeningScreen::setMonsters(const kernel::MonsterMap& monsters) {
    monsters_ = monsters;
    // The card gets a pointer into this screen's own monsters_, not to the caller's map. Before
    // initialize there is no card yet, so popReward hands the pointer over again.
    if (card_) card_->setMonsters(&*monsters_);
    popReward();
}

void ChestOpeningScreen::setLevels(kernel::MonsterLevelingVO* levels) {
    // Reaches the card with the next popReward; a card already flying keeps the levels it was
    // given.
    levels_ = levels;
}

std::vector<std::string> ChestOpeningScreen::listAtlasInterest() const {
    return assets::Asset::STANDARD_ATLAS_LIST();
}

// Going back does not leave the screen; it only shows the hint for a while. The old fade is
// stopped first, since its end would hide the hint that has just been asked for again.
void ChestOpeningScreen::goBack() {
    if (!backHint_) return;
    tween::killTweensOf(*backHint_);
    backHint_->setVisible(true);
    const Ref<LayoutGroup> hint = backHint_;
    auto shown = make<tween::Timeline>();
    // The fade-in takes only the time for the missing part: from alpha 0.6 it lasts 0.25 * 0.4 =
    // 0.1 seconds, so a repeated press neither jumps nor slows down.
    shown->to(*hint, BACK_HINT_FADE_SECONDS * (1 - hint->alpha()), {tween::alpha(1)})
        .wait(BACK_HINT_SECONDS)
        .to(*hint, BACK_HINT_FADE_SECONDS, {tween::alpha(0)},
            {.onComplete = bind(this, [this] { backHint_->setVisible(false); })});
}

bool ChestOpeningScreen::backHintShown() const {
    return backHint_ && backHint_->visible() && backHint_->alpha() > 0;
}

const std::string& ChestOpeningScreen::frontTexture() const {
    return front_->textureName();
}

const std::string& ChestOpeningScreen::titleText() const {
    return title_->text();
}

bool ChestOpeningScreen::counterVisible() const {
    return counter_ && counter_->parent() && counter_->parent()->visible();
}

std::string ChestOpeningScreen::colour() const {
    return chest_ ? chest_->rarity().color() : kernel::RarityE(kernel::RarityE::COMMON).color();
}

std::string ChestOpeningScreen::cardColour(const kernel::RewardVO& reward) const {
    const bool ofAMonster =
        reward.type() == kernel::RewardVO::TRAINING_BOOK || reward.type() == kernel::RewardVO::MONSTER;
    if (ofAMonster && monsters_) {
        // The sub-type of these two kinds is the key of a monster, whose rarity colours the
        // particles. Other rewards, and monsters not found in the map, fall back to the common
        // colour.
        if (const Ref<kernel::MonsterVO>* found = monsters_->find(reward.subType())) return (*found)->rarity().color();
    }
    return kernel::RarityE(kernel::RarityE::COMMON).color();
}

Ref<display::ParticleEmitter> ChestOpeningScreen::emitter(const std::string& code, const std::string& texture,
                                                          double scale) const {
    const auto description = assets::Asset::manager().xml(display::AssetStore::baseName(PARTICLES + code + ".pex"));
    auto* picture = assets::Asset::getTexture(texture);
    // Without the particle description or the picture there is no emitter, and callers have to
    // check for null.
    if (!description || !picture) return nullptr;
    auto made = make<display::ParticleEmitter>(description, picture);
    made->setScale(scale);
    // An emitter made here stays with the scheduler until dropEmitter removes it.
    display::FrameScheduler::instance().add(*made);
    return made;
}

// Takes the field itself by reference and clears it, so a second call, or one for an emitter that
// was never made, does nothing.
void ChestOpeningScreen::dropEmitter(Ref<display::ParticleEmitter>& emitter) {
    if (!emitter) return;
    emitter->stop(/*clearParticles=*/true);
    display::FrameScheduler::instance().remove(*emitter);
    emitter->removeFromParent(/*andDispose=*/true);
    emitter = nullptr;
}

void ChestOpeningScreen::update() {
    // Runs its body once: setters and initialize call it freely, and the first call that finds
    // chest, user and box sets announced_. Later calls change nothing on the screen.
    if (!chest_ || !user_ || !box_ || announced_) return;
    announced_ = true;
    card_->setUser(user_);
    const std::string code = colour();
    bannerBackground_->setTextureName("chests/banner/sticker_" + code);
    title_->setText(localized("ui", "chestRarity_" + std::to_string(chest_->rarity().value())));
    backOrnament_->setTextureName("chests/box/Box_Front_" + code + "_Zierde_hinten");
    front_->setTextureName("chests/box/Box_Front_" + code);
    frontOrnament_->setTextureName("chests/box/Box_Front_" + code + "_Zierde_vorne");
    chestEmitter_ = emitter(code, "hud/particles/star", EMITTER_SCALE);
    if (chestEmitter_) {
        chestEmitter_->setPosition(75, 75);
        // Kept quiet until showNextReward starts it for half a second with each card.
        chestEmitter_->stop();
        lights_->addChild(*chestEmitter_);
    }
    shine_->setColor(shineTint(chest_->rarity()));
    GuiSounds::playUI("chest_screen_creation_" + code);
    // Announced last, when title, colours and emitter are ready: a listener may answer at once
    // with the rewards, and popReward would then start runTitle, which measures the title's text.
    // A slot goes before a bonus.
    if (slot_) return onOpenSlot.execute(slot_);
    onOpenBonus.execute(bonus_);
}

void ChestOpeningScreen::popRewardExternal() {
    if (popRewardRequested_) return;
    // While the show can't take the next reward, the wish is remembered instead of lost.
    // showNextReward or enableTouch picks it up, and further calls until then count as the same
    // wish.
    if (!card_ || !queue_ || !monsters_ || hasTimeOut_ || !touchEnabled_) {
        popRewardRequested_ = true;
        return;
    }
    popReward();
}

void ChestOpeningScreen::popReward() {
    // hasTimeOut_ is set from the pop until showNextReward has launched the card, so two quick
    // calls can't take two rewards. closing_ ends popping for good.
    if (!card_ || !queue_ || !monsters_ || hasTimeOut_ || closing_) return;
    popRewardRequested_ = false;
    hasTimeOut_ = true;
    card_->setMonsters(&*monsters_);
    card_->setLevels(levels_);
    card_->setTrainingPoints(trainingPoints_);
    if (!started_) {
        started_ = true;
        // Counts the first reward too, as it is still in the box: with five rewards the title
        // shows 5, and the counter falls to 4 when the first card flies out.
        counter_->setText(std::to_string(queue_->size()));
        counterGroup_->setVisible(!queue_->empty());
        lastReward_ = queue_->empty() ? nullptr : queue_->front();
        if (!queue_->empty()) queue_->pop_front();
        runTitle();
    } else {
        lastReward_ = queue_->empty() ? nullptr : queue_->front();
        if (!queue_->empty()) queue_->pop_front();
        // lastReward_ already holds the next reward here. If the old card's turn were left
        // running, its end would call cardTurned and report the new reward before its card is out.
        for (DisplayObject* each :
             std::initializer_list<DisplayObject*>{cardHolder_.get(), cardBack_.get(), card_.get()})
            tween::killTweensOf(*each);
        restCard();
        boxJump();
    }
    // Stays disabled until cardTurned, which is what makes handleTouch ignore taps in the
    // meantime.
    card_->setIsEnabled(false);
}

void ChestOpeningScreen::restCard() {
    cardHolder_->setPosition(CARD_REST_X, CARD_REST_Y);
    cardHolder_->setAlpha(0);
    cardHolder_->setScale(CARD_REST_SCALE);
}

void ChestOpeningScreen::runTitle() {
    tween::killTweensOf(*banner_);
    tween::killTweensOf(*title_);
    // The title is measured at its natural size, after validate has laid out the new text; the
    // blow-up to scale 3 comes later.
    title_->setScale(1);
    title_->validate();
    const double titleWidth = title_->width();
    const double room = width() - 2 * BANNER_MARGIN;
    const double wanted = std::max(titleWidth + 2 * TITLE_SPACE, BANNER_MIN_WIDTH);
    // On a screen 320 wide the room is 304, so the banner takes 304 instead of its minimum of 337.
    // Its title then has 304 - 60 = 244; one 280 wide rests at a scale of about 0.87. A screen
    // without a width yet gives no room, and the wanted width is used as it is.
    banner_->setWidth(room > 0 ? std::min(wanted, room) : wanted);
    const double titleRoom = banner_->width() - 2 * NARROW_TITLE_SPACE;
    const double restScale = titleWidth > titleRoom && titleRoom > 0 ? titleRoom / titleWidth : 1;
    banner_->setY(-BANNER_HEIGHT);
    title_->setScale(3);
    tween::to(*banner_, 0.25, {tween::alpha(1)});
    // The steps are timed by delays: the banner reaches the middle after 0.5 seconds, the title
    // shrinks into place until 1, and the banner rises to the top until 1.5. The end of that last
    // step opens the chest.
    tween::to(*banner_, 0.5, {tween::y((height() - BANNER_HEIGHT) / 2)}, {.ease = tween::easeOut(tween::Curve::Back)});
    tween::to(*title_, 0.5, {tween::alpha(1), tween::scale(restScale)}, {.delay = 0.5});
    tween::to(*banner_, 0.5, {tween::y(BANNER_TOP)},
              {.delay = 1,
               .ease = tween::easeIn(tween::Curve::Back),
               .onComplete = bind(this, &ChestOpeningScreen::openChest)});
}

void ChestOpeningScreen::openChest() {
    // The banner goes behind the chest as the lid opens, right above the background.
    setChildIndex(*banner_, 2);
    GuiSounds::playUI("chest_open_" + colour());
    // The jump starts at frame 30 and lasts 32 frames, so touches are accepted from frame 62. The
    // lid opens at frame 30 as well, and the first card leaves at frame 40, before the box has
    // come to rest.
    auto jump = make<tween::Timeline>(tween::Options{.delay = frames(30)});
    jump->to(*box_, frames(6), {tween::y(23), tween::scaleY(0.85)}, linear())
        .to(*box_, frames(2), {tween::y(-8), tween::scaleY(1.05)}, linear())
        .to(*box_, frames(2), {tween::y(-17)}, linear())
        .to(*box_, frames(4), {tween::y(-8)}, linear())
        .to(*box_, frames(4), {tween::y(15), tween::scaleY(0.9)}, linear())
        .to(*box_, frames(6), {tween::y(-8), tween::scaleY(1.05)}, linear())
        .to(*box_, frames(4), {tween::y(4), tween::scaleY(1)}, linear())
        .to(*box_, frames(4), {tween::y(0)}, linear(bind(this, &ChestOpeningScreen::enableTouch)));
    // The lock springs first, at frame 20. Ten frames later the lights begin to rise, and their
    // start swaps the lids, so light and lid move together; their end sends out the first card.
    tween::delayedCall(frames(20), bind(this, [this] {
                           lockMovie_->play();
                           closedLid_->setTextureName("chests/cover/Deckel_01");
                           tween::to(*lights_, frames(10), {tween::scaleY(1), tween::y(25)},
                                     {.delay = frames(10),
                                      .onStart = bind(this, &ChestOpeningScreen::openLid),
                                      .onComplete = bind(this, &ChestOpeningScreen::showNextReward)});
                       }));
    startLights();
}

void ChestOpeningScreen::openLid() {
    closedLid_->setVisible(false);
    lidMovie_->setVisible(true);
    lidMovie_->play();
    bigLens_->setVisible(true);
    tween::to(*bigLens_, frames(10), {tween::scale(1), tween::x(0), tween::y(0)});
}

void ChestOpeningScreen::startLights() {
    constexpr double RISE_SECONDS = 1;
    for (std::size_t index = 0; index < lightParticles_.size(); ++index) {
        auto& light = *lightParticles_[index];
        // One round is a second of rising, a second of fading and a second of rest. With starts 0,
        // 1 and 2 seconds apart, the three lights take turns: after two seconds the first rests,
        // the second fades and the third rises.
        auto loop = make<tween::Timeline>(
            tween::Options{.delay = double(index), .repeat = tween::ENDLESS, .repeatDelay = RISE_SECONDS});
        loop->to(light, RISE_SECONDS, {tween::y(-6), tween::alpha(1)}, {.ease = tween::LINEAR})
            .to(light, RISE_SECONDS, {tween::y(-12), tween::alpha(0)}, {.ease = tween::LINEAR});
    }
}

void ChestOpeningScreen::boxJump() {
    // The queue was empty at the last pop, so there is no card to throw and the screen winds down.
    if (!lastReward_) return close();
    disableTouch();
    auto jump = make<tween::Timeline>();
    // The card leaves at frame 4, near the top of the leap, while the whole jump takes 26 frames.
    // Touches stay off until it ends, so a press can't cut the jump short and lose the callbacks
    // that hang on it.
    jump->to(*box_, frames(2), {tween::y(-8), tween::x(-3), tween::scale(1.05)}, linear())
        .to(*box_, frames(2), {tween::y(-17)}, linear(bind(this, &ChestOpeningScreen::showNextReward)))
        .to(*box_, frames(4), {tween::y(-8)}, linear())
        .to(*box_, frames(4), {tween::y(15), tween::x(7), tween::scale(0.9)}, linear())
        .to(*box_, frames(6), {tween::y(-8), tween::x(-3), tween::scale(1.05)}, linear())
        .to(*box_, frames(4), {tween::y(4), tween::x(0), tween::scale(1)}, linear())
        .to(*box_, frames(4), {tween::y(0)}, linear(bind(this, &ChestOpeningScreen::enableTouch)));
    auto shadow = make<tween::Timeline>();
    // The shadow follows the box sideways but stays on the ground. The wait of six frames spans
    // the two steps in which the box moves only up and down, so both reach x 7 at frame 12 and are
    // back at 0 at frame 22.
    shadow->to(*shadow_, frames(2), {tween::x(-3), tween::scaleX(1.05)}, linear())
        .wait(frames(6))
        .to(*shadow_, frames(4), {tween::x(7), tween::scaleX(0.9)}, linear())
        .to(*shadow_, frames(6), {tween::x(-3), tween::scaleX(1.05)}, linear())
        .to(*shadow_, frames(4), {tween::x(0), tween::scaleX(1)}, linear());
}

void ChestOpeningScreen::close() {
    closing_ = true;
    disableTouch();
    // A press has already pushed the box down, so it is brought back to rest from wherever it
    // stands. onDone follows a second later, which leaves time to see it settle.
    tween::killTweensOf(*box_);
    tween::killTweensOf(*shadow_);
    tween::to(*box_, frames(4), {tween::y(0), tween::x(0), tween::scale(1)}, linear());
    tween::to(*shadow_, frames(4), {tween::x(0), tween::scaleX(1)}, linear());
    tween::delayedCall(1, bind(this, [this] { onDone.execute(); }));
}

void ChestOpeningScreen::showNextReward() {
    // Reached without a reward only from openChest, when the chest held nothing from the start;
    // later on boxJump closes instead. hasTimeOut_ stays set, so nothing more is popped.
    if (!lastReward_) return onDone.execute();
    GuiSounds::stopUI(CARD_SOUND);
    for (DisplayObject* each : std::initializer_list<DisplayObject*>{cardHolder_.get(), cardBack_.get(), card_.get()})
        tween::killTweensOf(*each);
    dropEmitter(cardEmitter_);
    if (chestEmitter_) chestEmitter_->start(0.5);
    restCard();
    card_->setIsEnabled(false);

    cardEmitter_ = emitter(cardColour(*lastReward_), "hud/particles/small_star", EMITTER_SCALE);
    if (cardEmitter_) {
        stage_->addChild(*cardEmitter_);
        followCardEmitter();
        cardEmitter_->start(1);
    }
    GuiSounds::playUI(CARD_SOUND);

    // Up for a quarter of a second, down for another, while x moves evenly across both: together
    // they make the card fly in an arc.
    tween::to(*cardHolder_, 0.25, {tween::alpha(1), tween::scale(1), tween::y(-0.2 * height())},
              {.ease = tween::easeOut(tween::Curve::Cubic)});
    tween::to(*cardHolder_, 0.25, {tween::y(CARD_LANDING_Y)},
              {.delay = 0.25, .ease = tween::easeIn(tween::Curve::Cubic)});
    const double landing = cardLandingX();
    // Measured from the card's left edge to just before the chest's picture: a landing at -156
    // leaves 22 - 4 + 156 = 174 for the texts.
    card_->setTextReach(CHEST_INSET - TEXT_GAP - landing);
    tween::to(*cardHolder_, 0.5, {tween::x(landing)},
              {.onUpdate = bind(this, &ChestOpeningScreen::followCardEmitter),
               .onComplete = bind(this, [this] { card_->animate(); })});
    // The card turns: its back narrows to nothing while its face widens from the middle.
    cardBack_->setScaleX(1);
    cardBack_->setX(0);
    // The back is gone at 0.45 seconds and the face is full at 0.6, having started at 0.3. The
    // flight ends at 0.5, so animate runs shortly before cardTurned.
    tween::to(*cardBack_, 0.3, {tween::scaleX(0), tween::x(CARD_HALF_WIDTH)}, {.delay = 0.15});
    card_->setReward(lastReward_);
    card_->setScaleX(0);
    card_->setX(CARD_HALF_WIDTH);
    tween::to(*card_, 0.3, {tween::scaleX(1), tween::x(0)},
              {.delay = 0.3, .onComplete = bind(this, &ChestOpeningScreen::cardTurned)});
    updateCounter();
    // The next pop is allowed as soon as this card is on its way. A request that came in before
    // this point is served at once.
    hasTimeOut_ = false;
    if (popRewardRequested_) popReward();
}

double ChestOpeningScreen::cardLandingX() const {
    const double landing = -0.4 * width();
    // In the stage's coordinates, where the screen's left edge is negative. From a width of 390
    // on, 0.4 of it is enough to keep the panel off the chest and the plain landing is used.
    const double overlap = landing + PANEL_REACH - CHEST_INSET;
    if (overlap <= 0) return landing;
    const double stageLeft = column_->x() + stage_->x();
    // At a width of 360 the plain landing of -144 would overlap by 12, so the card goes to -156.
    // At 320 the stage begins at 155, and -156 would lie off the screen; the margin wins with 8 -
    // 155 = -147.
    return std::max(landing - overlap, CARD_MARGIN - stageLeft);
}

void ChestOpeningScreen::followCardEmitter() {
    if (!cardEmitter_) return;
    // The emitter is a child of the stage but scaled by half, so stage coordinates are divided by
    // that scale. A holder at rest at 70, 95 gives 210, 390, the middle of the card's lower edge
    // at full size. The x tween's updates are enough, as the y tweens run within the same half
    // second.
    cardEmitter_->setEmitterPoint(
        {(cardHolder_->x() + CARD_HALF_WIDTH) / EMITTER_SCALE, (cardHolder_->y() + CARD_HEIGHT) / EMITTER_SCALE});
}

void ChestOpeningScreen::cardTurned() {
    if (!lastReward_) return;
    // Enabling the card also opens the way for the next tap in handleTouch. The reward is reported
    // only now that its face can be seen.
    card_->setIsEnabled(true);
    onReward.execute(lastReward_);
}

void ChestOpeningScreen::updateCounter() {
    // Counts what is still in the box, without the card in the air, and disappears with the last
    // one.
    counter_->setText(std::to_string(queue_ ? queue_->size() : 0));
    counterGroup_->setVisible(queue_ && !queue_->empty());
}

void ChestOpeningScreen::enableTouch() {
    // Keeps the handler from being added twice when touches are already on.
    if (touchEnabled_) return;
    touchEnabled_ = true;
    onTouch.add(bind(this, &ChestOpeningScreen::handleTouch));
    // Serves a popRewardExternal that came while the box was still jumping.
    if (popRewardRequested_ && !hasTimeOut_) popReward();
}

void ChestOpeningScreen::disableTouch() {
    onTouch.remove(bind(this, &ChestOpeningScreen::handleTouch));
    touchEnabled_ = false;
    // Forgets the finger as well, so one held down since before the jump can't trigger a pop when
    // it is lifted afterwards.
    touchID_ = -1;
}

void ChestOpeningScreen::handleTouch(TouchEvent& event) {
    // Without the short form, every card is shown face up before the next may come.
    if (!shorten_ && !card_->isEnabled()) return;
    // Without a followed finger only a new press counts. It squashes the box and sends the card
    // away at once, while the next reward waits for the release.
    if (touchID_ < 0) {
        const Touch* began = event.touch(*this, TouchPhase::Began);
        if (!began) return;
        touchID_ = began->id;
        tween::killTweensOf(*box_);
        tween::killTweensOf(*shadow_);
        box_->setScale(1);
        box_->setY(0);
        tween::to(*box_, frames(6), {tween::y(23), tween::x(10), tween::scale(0.85)}, linear());
        tween::to(*shadow_, frames(6), {tween::x(10), tween::scaleX(0.85)}, linear());
        if (lastReward_) {
            tween::killTweensOf(*cardHolder_);
            tween::to(*cardHolder_, 0.5, {tween::alpha(0), tween::y(-0.333 * height())},
                      {.ease = tween::easeIn(tween::Curve::Back)});
        }
        return;
    }
    const Touch* followed = event.touchById(touchID_);
    if (!followed) {
        touchID_ = -1;
        return;
    }
    const Point at = followed->location(*this);
    // A finger that slides off the screen is dropped, so lifting it out there does not bring the
    // next reward.
    if (at.x < 0 || at.y < 0 || at.x > width() || at.y > height()) {
        touchID_ = -1;
        return;
    }
    if (followed->phase != TouchPhase::Ended) return;
    // Cleared before popReward, so the next press starts afresh.
    touchID_ = -1;
    popReward();
}

}  // namespace gui
