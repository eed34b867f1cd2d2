/*
 * Checks what a monster card shows for owned, hidden, locked and absent monsters, and two of the
 * parts used around it, the power badge and the reward sparkle. Most tests put a card on the
 * stage, validate it and then read back texture names, texts and bar fills. Changes to a monster
 * reach its card with a delay, so a test has to let time pass and validate again before it reads.
 * The sparkle test works on a count of running rewards that overlapping calls share.
 */
#include "assets/Asset.h"
#include "gui/components/common/LevelComponent.h"
#include "gui/components/common/ProgressBarComponent.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/monster/MonsterParticles.h"
#include "gui/components/monster/MonsterPowerComponent.h"
#include "platform/display/ParticleEmitter.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

using kernel::OwnershipE;

class MonsterCardTest : public support::GuiFixture {
protected:
    MonsterCardTest() {
        support::installBuiltAtlases(*this, {"monstercards"});
        assets::Asset::atlasInterest({}, {"assets/{X}/monstercards"});
        advance(0);
        addTexts("callouts", "monsterPower=Power {0}\nattributeCombatModifications={0} became {1}");
    }

    // The fixture's card member holds the card, so the returned reference is good until a test
    // assigns the next card. Validating here lets a test read the card at once.
    MonsterCardComponent& show(kernel::MonsterVO* monster, bool withUpgrades = true) {
        card = make<MonsterCardComponent>(monster, true, withUpgrades);
        stage->addChild(*card);
        card->setPosition(20, 20);
        card->validate();
        return *card;
    }

    Ref<MonsterCardComponent> card;
};

TEST_F(MonsterCardTest, AnOwnedMonsterShowsItsLevelPowerElementHealthAndTraining) {
    const auto monster = support::sampleMonster();
    auto& shown = show(monster);
    EXPECT_EQ(shown.rarityTexture(), "hud/bkg/mf_yel_back");
    EXPECT_EQ(shown.avatarTexture(), "monstercards/default/" + monster->textureName());
    EXPECT_EQ(shown.elementTexture(), "hud/icons/icon_element_fire");
    EXPECT_EQ(shown.cornerTexture(), "hud/frg/mf_arrow_blue");
    EXPECT_EQ(shown.levelText(), "Level 4");
    EXPECT_TRUE(shown.healthBar().visible());
    EXPECT_DOUBLE_EQ(shown.healthBar().fill(), 0.5);
    EXPECT_DOUBLE_EQ(shown.trainingBar()->current(), 0.5);
    EXPECT_EQ(shown.trainingBar()->style(), "tp");
    EXPECT_TRUE(shown.powerBadge().visible());
    EXPECT_EQ(shown.powerBadge().text(), "40");
    EXPECT_DOUBLE_EQ(shown.powerBadge().y(), 11.5);
    EXPECT_FALSE(shown.ribbonShown());
    screenshot("monster-card-owned");
}

TEST_F(MonsterCardTest, TheCardFollowsItsMonstersChanges) {
    const auto monster = support::sampleMonster();
    auto& shown = show(monster);
    monster->setLevel(7);
    monster->setHP(25);
    monster->setTrainingProgress(1);
    // Without this wait the card would still be read in its old state, since the setters do not
    // redraw it themselves.
    advance(200);  // The monster's radio.
    shown.validate();
    EXPECT_EQ(shown.levelText(), "Level 7");
    EXPECT_DOUBLE_EQ(shown.healthBar().fill(), 0.25);
    EXPECT_DOUBLE_EQ(shown.trainingBar()->current(), 1);
    // Three levels more, from 4 to 7, raise the power from 40 to 55.
    EXPECT_EQ(shown.powerBadge().text(), "55");

    shown.setMonster(nullptr);
    // The card has let go of this monster, so a later change to it must not bring a level back in
    // place of "Empty".
    monster->setLevel(9);
    advance(200);
    shown.validate();
    EXPECT_EQ(shown.levelText(), "Empty");
}

TEST_F(MonsterCardTest, TheLooksFollowHiddenLockedAndOwnership) {
    // The first four fields are set on the card or its monster, the others are what the card must
    // then show.
    struct Look {
        OwnershipE owner;
        bool hidden, locked, avoidLock;
        const char *atlas, *elementFolder, *corner, *trainingStyle;
        bool health, powerEnabled;
        double powerY;
    };
    // Hidden wins over locked for the picture: the last row is both and takes the black one.
    // Locked alone decides the grey element icon and the training style. Either state puts the
    // lock in the corner unless avoidLock is set. A hidden monster still shows its health if the
    // user owns it, as the third row has it. The badge sits at 11.5 with a health bar and at 6
    // without one.
    const Look looks[] = {
        {OwnershipE::FREE, false, false, false, "monstercards/grey", "hud/icons/", "hud/frg/mf_arrow_blue", "tp", true,
         true, 11.5},
        {OwnershipE::FREE, true, false, false, "monstercards/black", "hud/icons/", "hud/icons/lock_icon", "tp", false,
         false, 6},
        {OwnershipE::USER, true, false, false, "monstercards/black", "hud/icons/", "hud/icons/lock_icon", "tp", true,
         false, 11.5},
        {OwnershipE::FREE, false, true, false, "monstercards/grey", "hud/icons_grey/", "hud/icons/lock_icon",
         "tp_locked", false, true, 6},
        {OwnershipE::FREE, true, true, true, "monstercards/black", "hud/icons_grey/", "hud/frg/mf_arrow_blue",
         "tp_locked", false, false, 6},
    };
    for (const auto& look : looks) {
        const auto monster = support::sampleMonster("Cindercub", look.owner);
        card = make<MonsterCardComponent>();
        // The flags are set before the monster and before the first validation, so the card has to
        // keep them until it has something to draw.
        card->avoidLock = look.avoidLock;
        card->setMonsterHidden(look.hidden);
        card->setMonsterLocked(look.locked);
        card->setMonster(monster);
        stage->addChild(*card);
        card->validate();
        SCOPED_TRACE(std::string(look.atlas) + (look.hidden ? " hidden" : "") + (look.locked ? " locked" : ""));
        EXPECT_EQ(card->avatarTexture(), std::string(look.atlas) + "/" + monster->textureName());
        EXPECT_EQ(card->elementTexture(), std::string(look.elementFolder) + "icon_element_fire");
        EXPECT_EQ(card->cornerTexture(), look.corner);
        EXPECT_EQ(card->trainingBar()->style(), look.trainingStyle);
        // A locked monster's bar is full whatever its training, here 1 in place of the sample's
        // 0.5.
        EXPECT_DOUBLE_EQ(card->trainingBar()->current(), look.locked ? 1 : 0.5);
        EXPECT_EQ(card->healthBar().visible(), look.health);
        EXPECT_EQ(card->powerBadge().isEnabled(), look.powerEnabled);
        EXPECT_EQ(card->rarityFrame().isEnabled(), !look.hidden);
        EXPECT_DOUBLE_EQ(card->powerBadge().y(), look.powerY);
        card->removeFromParent(true);
    }
}

TEST_F(MonsterCardTest, AnEmptyCardAndAForcedProgress) {
    auto& empty = show(nullptr);
    EXPECT_EQ(empty.rarityTexture(), "hud/bkg/mf_gre_back");
    EXPECT_EQ(empty.avatarTexture(), "");
    EXPECT_FALSE(empty.healthBar().visible());
    EXPECT_FALSE(empty.powerBadge().visible());
    // With no monster the training bar is full, not empty.
    EXPECT_DOUBLE_EQ(empty.trainingBar()->current(), 1);
    EXPECT_EQ(empty.levelText(), "Empty");

    const auto monster = support::sampleMonster();
    card = make<MonsterCardComponent>(monster);
    card->setForcedTrainingProgress(0.2);
    card->monsterIsNew = true;
    stage->addChild(*card);
    card->validate();
    EXPECT_DOUBLE_EQ(card->trainingBar()->current(), 0.2);
    EXPECT_TRUE(card->ribbonShown());
    // NOT_SET ends the forced value and the bar returns to the monster's own 0.5, here without
    // another validate().
    card->setForcedTrainingProgress(numbers::NOT_SET);
    EXPECT_DOUBLE_EQ(card->trainingBar()->current(), 0.5);
}

TEST_F(MonsterCardTest, ACardWithoutTheStripIsShorterAndHasNoTraining) {
    auto& shown = show(support::sampleMonster(), false);
    EXPECT_DOUBLE_EQ(shown.height(), MonsterCardComponent::HEIGHT_WITHOUT_STRIP);
    EXPECT_EQ(shown.trainingBar(), nullptr);
    EXPECT_EQ(shown.levelText(), "");
    // The card has no training bar now, so the call must pass without touching one.
    shown.setForcedTrainingProgress(0.7);  // Nothing to show it on.
}

TEST_F(MonsterCardTest, ThePowerBadgeExplainsAFightsChangeOnlyWhenThereIsOne) {
    auto badge = make<MonsterPowerComponent>();
    stage->addChild(*badge);
    // The callout compares original with the current power: 40 against 40 gives the plain line
    // alone, 30 against 45 adds a second paragraph with both numbers.
    badge->original = 40;
    badge->setPower(40);
    badge->validate();
    EXPECT_EQ(badge->callout(), "Power 40");
    badge->original = 30;
    badge->setPower(45);
    badge->setIsEnabled(false);
    badge->validate();
    EXPECT_EQ(badge->callout(), "Power 45\n\n30 became 45");
    EXPECT_EQ(badge->backgroundTexture(), "hud/frg/monster_power_frame_grey");
    EXPECT_EQ(badge->iconTexture(), "hud/icons_grey/icon_monsterpower");
    // NOT_SET does not clear the badge, the text stays at the last real power.
    badge->setPower(numbers::NOT_SET);
    badge->validate();
    EXPECT_EQ(badge->text(), "45");
}

TEST_F(MonsterCardTest, OverlappingRewardsShareOneSparkleThatStopsWithTheLast) {
    const std::string path = "assets/particles/element/water.pex";
    // The effect has to be in the package and loaded before the sparkle asks for it.
    writePackageFile("data/" + path, support::builtContentFile(path));
    assets::Asset::enqueue(path);
    assets::Asset::loadQueue();
    advance(0);
    auto particles = make<MonsterParticles>(0.35);
    particles->setSize(70, 100);
    stage->addChild(*particles);
    std::vector<bool> reported;
    particles->onRewarding.add(unowned([&reported](bool rewarding) { reported.push_back(rewarding); }));

    // A completion with nothing running must leave the count at 0, or a later reward would start
    // from below zero.
    particles->completeRewardAnimation();  // Nothing runs yet.
    EXPECT_EQ(particles->running(), 0);
    particles->initRewardAnimation();  // Without an element nothing plays.
    EXPECT_EQ(particles->running(), 0);

    particles->element = kernel::ElementE::WATER;
    particles->initRewardAnimation();
    auto* emitter = particles->emitter();
    ASSERT_NE(emitter, nullptr);
    // The second reward joins the first: the emitter stays the same and only the count goes up to
    // 2. The first completion brings it to 1 and the sparkle goes on, the second brings it to 0
    // and stops it. Listeners hear of the first start and the last end only, hence one true and
    // one false.
    particles->initRewardAnimation();
    EXPECT_EQ(particles->emitter(), emitter);
    particles->startRewardAnimation();
    EXPECT_TRUE(emitter->isEmitting());
    particles->completeRewardAnimation();
    EXPECT_TRUE(emitter->isEmitting());
    particles->completeRewardAnimation();
    EXPECT_FALSE(emitter->isEmitting());
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));

    particles->initRewardAnimation();
    particles->initRewardAnimation();
    // Passing true ends all running rewards at once: the count falls from 2 to 0 in one call, and
    // a single false is reported.
    particles->completeRewardAnimation(true);
    EXPECT_EQ(particles->running(), 0);
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace gui
