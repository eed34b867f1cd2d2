#include "SceneFixture.h"
#include "assets/Asset.h"
#include "devserver/players.h"
#include "devserver/rules/Call.h"
#include "domain/proto/combat.pb.h"
#include "engine/EngineModule.h"
#include "engine/model/scene/Scene3DProxy.h"
#include "engine/utils/Asset3D.h"
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/CombatResultVO.h"
#include "kernel/vo/combat/HealthChangeVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "libraries/animationTree/AnimationNodeVO.h"
#include "net/model/services/CombatServicesProxy.h"
#include "platform/gpu/Context.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/render/Viewport.h"
#include "support/display.h"
#include "support/net/FightFixture.h"

namespace engine {
namespace {

using K = kernel::KernelNotifications;

constexpr double FIGHT_LIMIT_MS = 10 * 60'000;

/// Advances and draws the scene with every frame, as the shell does.
class SceneDriver final : public virtual Object {
public:
    explicit SceneDriver(scene3d::Viewport& viewport) : viewport_(viewport) {
        runtime::events().frame.add(bind(this, &SceneDriver::onFrame));
        viewport.beforePresent.add(bind(this, &SceneDriver::keep));
    }

    /// The frame as the player saw it last.
    std::optional<gpu::Bitmap> lastPicture;
    bool capture = false;

private:
    void onFrame() {
        viewport_->scene().update(runtime::now());
        if (capture) viewport_->draw();
    }
    void keep(gpu::Context& context) {
        lastPicture = context.drawToBitmap();
        capture = false;
    }

    Ref<scene3d::Viewport> viewport_;
};

/// A whole fight of the net and impact modules against the dev server, seen by the real engine.
class Fight : public support::FightFixture {
protected:
    ~Fight() override {
        if (engineModule) engineModule->dispose();
    }

    bool addSceneModules() override {
        Asset3D::setup(assets::Asset::provider());
        engineModule = make<EngineModule>();
        return true;
    }

    void showScene() {
        viewport = make<scene3d::Viewport>(engineModule->proxy<Scene3DProxy>().scene(), "baseline");
        viewport->setSize(1280, 720);
        driver = make<SceneDriver>(*viewport);
        ASSERT_TRUE(runUntil([this] { return viewport->isReady(); }));
    }

    void screenshot(const std::string& name) {
        driver->capture = true;
        frames(1);
        ASSERT_TRUE(driver->lastPicture);
        support::saveScreenshot(*driver->lastPicture, name);
    }

    Ref<EngineModule> engineModule;
    Ref<scene3d::Viewport> viewport;
    Ref<SceneDriver> driver;
};

/// Stands in for the combat screen's floating texts, and keeps each catch result that the scene shows beside what
/// the rules had decided for the wild monster at that moment.
class CatchTexts final : public kernel::IAnimatedCombatInfoComponent {
public:
    struct Shown {
        kernel::CombatInfoTypeE info;
        bool caught;
        std::optional<kernel::CombatInfoTypeE> missedBy;
    };

    explicit CatchTexts(support::FightStage& stage) : stage_(&stage) {}

    void addInfo(kernel::CombatInfoTypeE info, const std::string& link, double, const std::vector<std::string>&,
                 double) override {
        using T = kernel::CombatInfoTypeE;
        if (info != T::CONVERT_SUCCESS && info != T::CONVERT_MISSED_20 && info != T::CONVERT_MISSED_50 &&
            info != T::CONVERT_MISSED_100)
            return;
        EXPECT_EQ(link, "player_1") << "a catch result floats over the wild monster";
        const kernel::CombatMonsterVO& wild = *stage_->fight()->opponentActive();
        shown.push_back({info, wild.isCaught, wild.convertMissedBy});
    }

    std::vector<Shown> shown;

private:
    Weak<support::FightStage> stage_;
};

/// What each side made of the orbs of one fight.
struct Orbs {
    std::vector<CatchTexts::Shown> texts;
    /// For each orb, the first later entry of the log in which a monster acts or leaves.
    std::vector<domain::CombatAction> followers;
    std::string wild;
    bool ownedOnTheServer = false;
    /// Whether the result that the combat-over screen shows lists the wild monster as gained.
    bool gained = false;
};

/// A player who owns only Cindercub, so that every wild monster of the first stage is new to them.
void withoutSproutle(devserver::Call& call) {
    devserver::players::afterTutorial(call);
    call.player.monsters.erase("Sproutle");
    call.player.offense = {"Cindercub"};
    call.player.items["Convert_Large"] = 1;
}

class CatchFight : public Fight {
protected:
    /// Fights at the first stage with those moves until the server has judged the fight.
    /// `whenOver` runs once the fight has ended, before the server's verdict arrives.
    Orbs fightWithOrbs(const support::FightStage::Chooser& chooser, bool asTutorial = false,
                       const std::function<void()>& whenOver = {}) {
        const auto texts = make<CatchTexts>(*stage);
        kernel::AnimatedCombatInfo::instance().addComponent(texts.get());
        showScene();
        stage->chooser = chooser;
        enter("s_1_1_1", asTutorial);
        EXPECT_TRUE(runUntil([this] { return stage->isOver(); }, FIGHT_LIMIT_MS));
        EXPECT_FALSE(stage->isJudged());
        if (whenOver) whenOver();
        EXPECT_TRUE(runUntil([this] { return stage->isJudged(); }));
        advance(3000);
        kernel::AnimatedCombatInfo::instance().killComponent();

        Orbs orbs{.texts = texts->shown, .wild = fight().opponentActive()->monster->sku()};
        std::vector<domain::CombatAction> all;
        for (const auto& upload : server.requestsTo<domain::CombatLogRequest>("CombatService/transferCombatLog"))
            all.insert(all.end(), upload.actions().begin(), upload.actions().end());
        for (auto entry = all.begin(); entry != all.end(); ++entry) {
            if (entry->type() != domain::CombatAction::USE_FUNCTIONAL_ITEM) continue;
            const auto follower = std::find_if(entry + 1, all.end(), [](const domain::CombatAction& later) {
                return later.type() != domain::CombatAction::ROUND_END &&
                       later.type() != domain::CombatAction::ROUND_START;
            });
            if (follower != all.end()) orbs.followers.push_back(*follower);
        }
        orbs.ownedOnTheServer = server.player().monsters.contains(orbs.wild);
        if (const kernel::CombatResultVO* result = netProxy<net::CombatServicesProxy>().lastResult) {
            orbs.gained = std::ranges::any_of(result->monsters,
                                              [&orbs](const auto& monster) { return monster->sku() == orbs.wild; });
        }
        return orbs;
    }

    /// The orb first, then the first skill each turn.
    support::FightStage::Chooser orbFirst(const std::string& orb) {
        return [this, orb, thrown = false](kernel::CombatDataVO& current) mutable {
            if (!std::exchange(thrown, true)) return use(orb);
            return support::FightStage::firstSkill(current);
        };
    }
};

void expectTextsAsTheRulesDecided(const Orbs& orbs) {
    for (const auto& text : orbs.texts) {
        if (text.caught) {
            EXPECT_EQ(text.info, kernel::CombatInfoTypeE::CONVERT_SUCCESS) << "a catch was shown as a miss";
        } else {
            EXPECT_EQ(std::optional(text.info), text.missedBy) << "a miss was shown otherwise";
        }
    }
}

TEST_F(Fight, AFightOfTheCombatFlowPlaysInTheSceneToItsEnd) {
    messages->watch(K::COMBAT_START, K::COMBAT_READY, K::TURN_ANIMATION_START, K::TURN_ANIMATION_COMPLETE,
                    K::UPDATE_HEALTH_BAR);
    startAs(devserver::players::afterTutorial);
    showScene();
    enter("s_1_1_2");
    ASSERT_TRUE(runUntil([this] { return messages->count(K::COMBAT_START) == 1; })) << "the scene never stood";
    const std::set<std::string> decodedInTheLoading = support::regionsOnDecodedPages();
    stage->sendKernel(K::COMBAT_VISIBLE);
    ASSERT_TRUE(runUntil([this] { return messages->count(K::COMBAT_READY) == 1; }));
    screenshot("fight-ready");

    ASSERT_TRUE(runUntil([this] { return messages->count(K::TURN_ANIMATION_START) >= 1; }));
    advance(350);
    screenshot("fight-first-turn");
    ASSERT_TRUE(runUntil([this] { return stage->isOver() && stage->isJudged(); }, FIGHT_LIMIT_MS))
        << "the fight stood still after " << messages->count(K::TURN_ANIMATION_COMPLETE) << " turns";
    EXPECT_GE(messages->count(K::TURN_ANIMATION_COMPLETE), 2);
    EXPECT_GE(messages->count(K::UPDATE_HEALTH_BAR), 1);
    advance(2000);
    screenshot("fight-over");
    EXPECT_EQ(support::regionsOnDecodedPages(), decodedInTheLoading) << "a page was decoded while the fight ran";

    stage->exit();
    EXPECT_TRUE(runUntil([this] { return stage->finished; }));
    EXPECT_TRUE(engineModule->proxy<Scene3DProxy>().scene().children().empty());
}

TEST_F(Fight, ARematchAndASurrenderInMidAnimationLeaveTheSceneSound) {
    messages->watch(K::COMBAT_START, K::TURN_ANIMATION_START);
    startAs(devserver::players::afterTutorial);
    showScene();
    enter("s_1_1_2");
    ASSERT_TRUE(fightToTheEnd());
    scene3d::Group* arena = engineModule->proxy<Scene3DProxy>().currentArena();

    fightAgain("s_1_1_2");
    ASSERT_TRUE(runUntil([this] { return messages->count(K::COMBAT_START) == 2; })) << "the rematch never started";
    EXPECT_EQ(engineModule->proxy<Scene3DProxy>().currentArena(), arena);
    const int turns = messages->count(K::TURN_ANIMATION_START);
    ASSERT_TRUE(runUntil([&] { return messages->count(K::TURN_ANIMATION_START) > turns; }));
    advance(150);
    stage->surrender();
    ASSERT_TRUE(runUntil([this] { return stage->isOver() && stage->isJudged(); }));
    advance(3000);
    screenshot("fight-surrendered");

    stage->exit();
    EXPECT_TRUE(runUntil([this] { return stage->finished; }));
    EXPECT_TRUE(engineModule->proxy<Scene3DProxy>().scene().children().empty());
}

// The player's level is 2, so a chance above 0.5 makes a catch certain. A small orb at full health catches with a
// chance of about 0.05; with the test server's seed it misses.
TEST_F(CatchFight, AMissedOrbIsShownAsAMissAndTheServerKeepsTheMonster) {
    startAs(withoutSproutle);
    const Orbs orbs = fightWithOrbs(orbFirst("Convert_Small"));

    ASSERT_EQ(orbs.texts.size(), 1u);
    EXPECT_FALSE(orbs.texts[0].caught);
    expectTextsAsTheRulesDecided(orbs);
    // The server sees the wild monster act after the orb, so it was not caught.
    ASSERT_EQ(orbs.followers.size(), 1u);
    EXPECT_EQ(orbs.followers[0].source(), domain::CombatAction::OPPONENT);
    EXPECT_EQ(orbs.followers[0].type(), domain::CombatAction::USE_SKILL);
    EXPECT_THAT(stage->verdicts, testing::ElementsAre(true));
    EXPECT_FALSE(orbs.ownedOnTheServer);
    EXPECT_FALSE(orbs.gained);
}

// Below a quarter of its health a large orb's chance is above the threshold: the catch is certain.
TEST_F(CatchFight, AnOrbThatCatchesAfterAMissIsShownAsACatchAndTheMonsterIsGained) {
    startAs(withoutSproutle);
    const Orbs orbs = fightWithOrbs([this, thrown = false](kernel::CombatDataVO& current) mutable {
        const kernel::CombatMonsterVO& wild = *current.opponentActive();
        if (!std::exchange(thrown, true)) return use("Convert_Small");
        if (wild.getCurrentHP() < wild.getMaxHealth() / 4) return use("Convert_Large");
        return support::FightStage::firstSkill(current);
    });

    ASSERT_EQ(orbs.texts.size(), 2u);
    EXPECT_FALSE(orbs.texts[0].caught);
    EXPECT_TRUE(orbs.texts[1].caught);
    expectTextsAsTheRulesDecided(orbs);
    ASSERT_EQ(orbs.followers.size(), 2u);
    EXPECT_EQ(orbs.followers[0].type(), domain::CombatAction::USE_SKILL);
    EXPECT_EQ(orbs.followers[1].type(), domain::CombatAction::END_STAGE);
    EXPECT_EQ(orbs.followers[1].id(), "opponentDefeated");
    EXPECT_TRUE(orbs.ownedOnTheServer);
    EXPECT_TRUE(orbs.gained);
}

TEST_F(CatchFight, TheTutorialsOrbCatchesForCertainAndTheMonsterIsGained) {
    startAs(devserver::players::newcomer);
    // As when the loader is busy with other files as the verdict comes: the record that the player is to own is made
    // only after the verdict has been read.
    const auto forgetTheConfiguration = [this] {
        const std::string file = "monsters/" + fight().opponentActive()->monster->sku();
        ASSERT_TRUE(assets::Asset::manager().xml(file));
        assets::Asset::manager().removeXml(file);
    };
    const Orbs orbs = fightWithOrbs(orbFirst("Convert_Tutorial"), true, forgetTheConfiguration);

    ASSERT_EQ(orbs.texts.size(), 1u);
    EXPECT_TRUE(orbs.texts[0].caught);
    expectTextsAsTheRulesDecided(orbs);
    ASSERT_EQ(orbs.followers.size(), 1u);
    EXPECT_EQ(orbs.followers[0].type(), domain::CombatAction::END_TUTORIAL);
    EXPECT_TRUE(orbs.ownedOnTheServer);
    EXPECT_TRUE(orbs.gained);
}

}  // namespace
}  // namespace engine
