// Whole fights of the net and impact modules against the dev server, with a stand-in for the scene and the screens.

#include <fstream>

#include "devserver/rules/Call.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/combat.pb.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/log/LogVO.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/trellisk.h"
#include "kernel/utils/LocalDevice.h"
#include "kernel/vo/combat/ActionVO.h"
#include "kernel/vo/combat/CombatDataVO.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/HealthChangeVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"
#include "kernel/vo/item/FunctionalItemVO.h"
#include "kernel/vo/item/PreconditionVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/monster/MonsterTeamVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/user/UserVO.h"
#include "net/model/inventory/InventoryProxy.h"
#include "net/model/user/UserProxy.h"
#include "platform/runtime/EventLoop.h"
#include "support/folders.h"
#include "support/net/FightFixture.h"

namespace {

using domain::CombatAction;
using kernel::KernelNotifications;
using support::FightStage;
using support::players::afterTutorial;
using support::players::veteran;
using testing::ElementsAre;

// Name of the call that carries the fight's record to the server; the tests read its requests and
// inject faults under it.
constexpr auto TRANSFER = "CombatService/transferCombatLog";

// Reads a fight from the server's side: uploads() gives the requests as they arrived, entries()
// joins them into one list, and countOf() counts one kind in it. Use uploads() where the cut
// between requests matters and entries() where the order of the fight does. Each call builds a new
// copy, so a result held across further play goes stale.
class Fight : public support::FightFixture {
protected:
    std::vector<domain::CombatLogRequest> uploads() const {
        return server.requestsTo<domain::CombatLogRequest>(TRANSFER);
    }

    std::vector<CombatAction> entries() const {
        std::vector<CombatAction> all;
        for (const auto& upload : uploads()) all.insert(all.end(), upload.actions().begin(), upload.actions().end());
        return all;
    }

    int countOf(CombatAction::CombatActionType type) const {
        const auto all = entries();
        return static_cast<int>(std::ranges::count_if(all, [type](const auto& entry) { return entry.type() == type; }));
    }

    kernel::UserVO& user() const { return *netProxy<net::UserProxy>().userVO(); }

    /// Makes the first move, then the default ones.
    void firstly(std::function<FightStage::Move()> move) {
        // std::exchange returns the old flag, so the first request for a move finds false and
        // calls move(), and later ones find true. The flag lives in the closure, hence mutable;
        // setting the chooser anew starts over.
        stage->chooser = [move, done = false](kernel::CombatDataVO& current) mutable {
            if (std::exchange(done, true)) return FightStage::firstSkill(current);
            return move();
        };
    }

    // The empty action, carried out by the player's active monster: a turn that does nothing but
    // still counts as the player's move.
    static FightStage::Move skip(const kernel::CombatDataVO& current) {
        return make<kernel::TurnActionVO>(&kernel::ActionVO::emptyAction(), current.playerActive());
    }
};

TEST_F(Fight, AWinIsRecordedRoundByRoundAndJudgedByTheServer) {
    startAs(afterTutorial);
    messages->watch(KernelNotifications::UPDATE_HEALTH_BAR);
    enter("s_1_1_1");
    ASSERT_TRUE(fightToTheEnd());
    // No bar has shown the monsters here: the first turn only notes their health, later ones animate from it.
    const auto changes = messages->payloads(KernelNotifications::UPDATE_HEALTH_BAR);
    EXPECT_FALSE(changes.empty());
    for (const auto& change : changes) {
        EXPECT_TRUE(std::isfinite(change.delta)) << change.toString();
        EXPECT_GT(change.start, 0) << change.toString();
    }

    EXPECT_THAT(stage->overReasons, ElementsAre("opponentDefeated"));
    EXPECT_THAT(stage->verdicts, testing::Contains(true));
    const auto sent = uploads();
    // The start goes up alone at once, and the rest of a fight without item uses follows in a
    // single upload at its end.
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(sent[0].actions_size(), 1);
    EXPECT_EQ(sent[0].actions(0).type(), CombatAction::START_STAGE);
    EXPECT_EQ(sent[0].actions(0).id(), "1_1_1");

    // Read from both ends, since the number of rounds is not fixed here: round start and the
    // player's skill in front, round end and stage end at the back.
    const auto& fought = sent[1].actions();
    EXPECT_EQ(fought[0].type(), CombatAction::ROUND_START);
    EXPECT_EQ(fought[0].id(), "0");
    EXPECT_EQ(fought[1].type(), CombatAction::USE_SKILL);
    EXPECT_EQ(fought[1].source(), CombatAction::SELF);
    EXPECT_EQ(fought[1].target(), CombatAction::OPPONENT);
    const auto& roundEnd = fought[fought.size() - 2];
    EXPECT_EQ(roundEnd.type(), CombatAction::ROUND_END);
    EXPECT_TRUE(roundEnd.has_seed_info());
    ASSERT_EQ(roundEnd.hp_deltas_size(), 2);
    EXPECT_EQ(roundEnd.hp_deltas(0).side(), CombatAction::SELF);
    // The second delta is the opponent's, who must have lost health in the round that beat it.
    EXPECT_LT(roundEnd.hp_deltas(1).hp_delta(), 0);
    EXPECT_EQ(fought[fought.size() - 1].type(), CombatAction::END_STAGE);
    EXPECT_EQ(fought[fought.size() - 1].id(), "opponentDefeated");
    EXPECT_TRUE(user().wonLastCombat);

    stage->exit();
    ASSERT_TRUE(runUntil([this] { return stage->finished; }));
}

TEST_F(Fight, ALossSendsInTheReserveFirst) {
    startAs(afterTutorial);
    // The player skips every turn, so the opponent wears down one monster after the other.
    stage->chooser = skip;
    enter("s_1_1_1");
    ASSERT_TRUE(fightToTheEnd());

    EXPECT_THAT(stage->overReasons, ElementsAre("userDefeated"));
    EXPECT_THAT(stage->verdicts, testing::Contains(false));
    EXPECT_FALSE(user().wonLastCombat);
    const auto all = entries();
    const auto forced = std::ranges::find_if(all, [](const auto& e) { return e.type() == CombatAction::SWAP_FORCED; });
    ASSERT_NE(forced, all.end());
    EXPECT_EQ(forced->id(), "Sproutle");
    EXPECT_EQ(forced->source(), CombatAction::SELF);
    EXPECT_FALSE(forced->has_target());
    // As many skips as rounds: the replacement after a knock-out does not use up a turn.
    EXPECT_EQ(countOf(CombatAction::SKIP), countOf(CombatAction::ROUND_START));
    for (const auto& entry : all) {
        if (entry.type() == CombatAction::SKIP) EXPECT_EQ(entry.data(), "9");
    }
    EXPECT_EQ(all.back().id(), "userDefeated");
}

TEST_F(Fight, ASurrenderClosesTheOpenRound) {
    startAs(afterTutorial);
    enter("s_1_1_1");
    // A turn must have been played, so that a round is open when the player gives up.
    ASSERT_TRUE(runUntil([this] { return stage->turnsAnimated >= 1; }));
    stage->surrender();
    ASSERT_TRUE(fightToTheEnd());

    EXPECT_THAT(stage->overReasons, ElementsAre("surrender"));
    const auto all = entries();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[all.size() - 2].type(), CombatAction::ROUND_END);
    // The round cut short is closed all the same, but without the two health deltas that a
    // played-out round carries.
    EXPECT_EQ(all[all.size() - 2].hp_deltas_size(), 0);
    EXPECT_EQ(all.back().type(), CombatAction::END_STAGE);
    EXPECT_EQ(all.back().id(), "surrender");
    EXPECT_THAT(stage->verdicts, testing::Contains(false));
}

TEST_F(Fight, AVoluntarySwapPlaysBeforeTheOpponentAndTakesItsHit) {
    startAs(afterTutorial);
    enter("s_1_1_1");
    // Until the fight exists and has an active monster there is no team to read the reserve from.
    ASSERT_TRUE(runUntil([this] { return stage->fight() && fight().playerActive(); }));
    const std::string reserve = fight().playerTeam->rest.front()->id();
    firstly([this, reserve] { return FightStage::swapTo(fight(), reserve); });
    ASSERT_TRUE(fightToTheEnd());

    const auto all = entries();
    ASSERT_GE(all.size(), 4u);
    // Entry 0 is the start of the stage. The swap uses up the player's turn and comes first, so
    // the opponent's hit in entry 3 falls on the side that has already swapped.
    EXPECT_EQ(all[1].type(), CombatAction::ROUND_START);
    EXPECT_EQ(all[2].type(), CombatAction::SWAP_MONSTER);
    EXPECT_EQ(all[2].id(), "Sproutle");
    EXPECT_EQ(all[3].source(), CombatAction::OPPONENT);
    EXPECT_EQ(all[3].target(), CombatAction::SELF);
}

TEST_F(Fight, ASurrenderWhileASwapIsShownEndsTheFightThere) {
    startAs(afterTutorial);
    messages->watch(KernelNotifications::TURN_START, KernelNotifications::TURN_OVER);
    enter("s_1_1_1");
    ASSERT_TRUE(runUntil([this] { return stage->fight() && fight().playerActive(); }));
    const std::string reserve = fight().playerTeam->rest.front()->id();
    firstly([this, reserve] { return FightStage::swapTo(fight(), reserve); });
    // Stops between the start of the swap's turn and its end: TURN_START has been sent, TURN_OVER
    // has not.
    ASSERT_TRUE(runUntil([this] { return messages->count(KernelNotifications::TURN_START) > 0; }));
    stage->surrender();
    ASSERT_TRUE(fightToTheEnd());

    // The swap's wait runs out after the fight has ended: it plays no further turn.
    advance(10000);
    EXPECT_EQ(messages->count(KernelNotifications::TURN_START), 1);
    EXPECT_EQ(messages->count(KernelNotifications::TURN_OVER), 0);
    EXPECT_EQ(entries().back().type(), CombatAction::END_STAGE);
}

TEST_F(Fight, AnOrbThrownUntilItCatches) {
    startAs(afterTutorial);
    enter("s_1_1_1");
    ASSERT_TRUE(runUntil([this] { return stage->fight() && fight().playerActive(); }));
    kernel::FunctionalItemVO& orbs = item("Convert_Small");
    const std::uint32_t before = orbs.amount();
    // Weakened monsters are the easier catch.
    stage->chooser = [this, &orbs](kernel::CombatDataVO& current) {
        const kernel::CombatMonsterVO& wild = *current.opponentActive();
        if (orbs.amount() > 0 && wild.getCurrentHP() < wild.getMaxHealth() / 2) return use("Convert_Small");
        return FightStage::firstSkill(current);
    };
    ASSERT_TRUE(fightToTheEnd());

    const int thrown = countOf(CombatAction::USE_FUNCTIONAL_ITEM);
    EXPECT_GE(thrown, 1);
    // Widened to signed 64 bits, as unsigned arithmetic would wrap round if more were thrown than
    // the player had.
    EXPECT_EQ(std::int64_t{orbs.amount()}, std::int64_t{before} - thrown);
    EXPECT_TRUE(fight().opponentActive()->isCaught);
    // A catch counts as a win and ends under the same reason as a knock-out.
    EXPECT_THAT(stage->overReasons, ElementsAre("opponentDefeated"));
    // Every throw goes to the server at once: each upload but the first and the last ends with one.
    const auto sent = uploads();
    // Three throws, for example, make five uploads: the start, three that end with a throw, and
    // the one that closes the fight. The loop checks uploads 1 to 3 of these.
    ASSERT_EQ(static_cast<int>(sent.size()), thrown + 2);
    for (std::size_t i = 1; i + 1 < sent.size(); ++i) {
        EXPECT_EQ(sent[i].actions(sent[i].actions_size() - 1).type(), CombatAction::USE_FUNCTIONAL_ITEM);
    }
    EXPECT_EQ(kernel::Dudiz::params(kernel::Dudiz::COMBAT_COMPLETE)["convertsUsed"].number(), thrown);
}

TEST_F(Fight, AMediPackHealsThePlayersMonster) {
    startAs(veteran);
    // The flag in the closure limits the healing to one pack. Until the opponent has done some
    // damage the player skips, as there is nothing to heal yet; afterwards it skips again until
    // the surrender.
    stage->chooser = [this, healed = false](kernel::CombatDataVO& current) mutable {
        const kernel::CombatMonsterVO& active = *current.playerActive();
        if (!healed && active.getCurrentHP() < active.getMaxHealth()) {
            healed = true;
            return use("MediPack_Large");
        }
        return skip(current);
    };
    enter("s_1_1_1");
    // Item uses are uploaded at once, so the entry can be seen at the server while the fight is
    // still going on.
    ASSERT_TRUE(runUntil([this] { return countOf(CombatAction::USE_FUNCTIONAL_ITEM) == 1; }));
    stage->surrender();
    ASSERT_TRUE(fightToTheEnd());

    const auto all = entries();
    const auto used =
        std::ranges::find_if(all, [](const auto& e) { return e.type() == CombatAction::USE_FUNCTIONAL_ITEM; });
    EXPECT_EQ(used->id(), "MediPack_Large");
    EXPECT_EQ(used->source(), CombatAction::SELF);
    EXPECT_EQ(kernel::Dudiz::params(kernel::Dudiz::COMBAT_COMPLETE)["healingUsed"].number(), 1);
}

TEST_F(Fight, AnItemWhosePreconditionFailsIsExplainedAndKept) {
    startAs(afterTutorial);
    kernel::FunctionalItemVO& orbs = item("Convert_Small");
    const std::uint32_t before = orbs.amount();
    const auto uncatchable = make<kernel::PreconditionVO>("targetCatchable");
    firstly([this, uncatchable] {
        // A Move is a variant of the possible kinds, and std::get throws unless it holds an item
        // request. The copy then gets the failing precondition in place of its own.
        kernel::UseFunctionalItemVO request = std::get<kernel::UseFunctionalItemVO>(use("Convert_Small"));
        request.preconditions = {uncatchable};
        return FightStage::Move{request};
    });
    enter("s_1_1_1");
    ASSERT_TRUE(fightToTheEnd());

    EXPECT_THAT(stage->refusedPreconditions, ElementsAre("targetCatchable"));
    EXPECT_EQ(orbs.amount(), before);
    EXPECT_EQ(countOf(CombatAction::USE_FUNCTIONAL_ITEM), 0);
    // The refused item leaves no trace in the log. The move is asked for again, firstly() now
    // gives a skill, and the round begins with it.
    EXPECT_EQ(entries()[1].type(), CombatAction::ROUND_START);
    EXPECT_EQ(entries()[2].type(), CombatAction::USE_SKILL);
}

TEST_F(Fight, AVerdictInMidFightEndsItWithoutAnEndEntry) {
    startAs(afterTutorial);
    log.expect("invalid combat");
    item("MediPack_Small");
    // The server no longer counts the packs that the client still shows: it rejects the use and judges the fight.
    server.editPlayer([](devserver::Player& player) { player.items["MediPack_Small"] = 0; });
    firstly([this] { return use("MediPack_Small"); });
    enter("s_1_1_1");
    ASSERT_TRUE(fightToTheEnd());

    EXPECT_THAT(stage->overReasons, ElementsAre("external"));
    EXPECT_THAT(stage->verdicts, ElementsAre(false));
    // The server's verdict ends the fight, so the client sends no END_STAGE of its own; the last
    // thing uploaded is the rejected item use.
    EXPECT_EQ(countOf(CombatAction::END_STAGE), 0);
    EXPECT_EQ(uploads().back().actions(uploads().back().actions_size() - 1).type(), CombatAction::USE_FUNCTIONAL_ITEM);
}

TEST_F(Fight, AStartThatTheServerRefusesLogsThePlayerOutInsteadOfWaiting) {
    startAs(afterTutorial);
    messages->watch(KernelNotifications::AUTO_LOGOUT, KernelNotifications::REQUEST_STAGE_MONSTERS);
    // Injected before entering, so that it hits the first upload, the one with the start of the
    // stage.
    server.injectFault(devserver::Fault::error(domain::INVALID_ARGUMENT, "The player's level is too low"), TRANSFER);
    enter("s_1_1_1");
    ASSERT_TRUE(runUntil([this] { return messages->count(KernelNotifications::AUTO_LOGOUT) > 0; }));

    // The player is told why, the set-up asks for no monsters, and nothing more of the fight reaches the server.
    EXPECT_EQ(messages->last(KernelNotifications::AUTO_LOGOUT).message, "The player's level is too low");
    advance(10000);
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_STAGE_MONSTERS), 0);
    EXPECT_EQ(uploads().size(), 1U);
    EXPECT_FALSE(stage->isOver());
}

TEST_F(Fight, ARematchFightsWithTheTeamAsChangedMeanwhile) {
    startAs(veteran);
    enter("s_1_1_1");
    ASSERT_TRUE(runUntil([this] { return stage->turnsAnimated >= 1; }));
    stage->surrender();
    ASSERT_TRUE(fightToTheEnd());

    // The grouping screen puts two monsters that no fight has loaded yet into the team.
    std::vector<std::string> newTeam;
    for (const auto& [id, monster] : netProxy<net::InventoryProxy>().monsters()) {
        if (!lists::contains(user().offenseTeam->allIds(), id) && newTeam.size() < 2) newTeam.push_back(id);
    }
    ASSERT_EQ(newTeam.size(), 2u);
    // Both teams go into the message as pairs of team and new ids; the defence is sent with the
    // ids it already has.
    stage->sendKernel(KernelNotifications::CHANGE_MONSTER_TEAM,
                      {{user().offenseTeam, newTeam}, {user().defenseTeam, user().defenseTeam->allIds()}});
    // The change does not take hold at once, so the rematch waits for the team to show the new
    // ids; else it could start with the old one.
    ASSERT_TRUE(runUntil([&] { return user().offenseTeam->allIds() == newTeam; }));

    const int animatedBefore = stage->turnsAnimated;
    fightAgain("s_1_1_1");
    // The stage can still count as over from the first fight, and turnsAnimated runs on, so the
    // wait needs both: a fight in progress and a turn beyond the earlier count.
    ASSERT_TRUE(runUntil([&] { return !stage->isOver() && stage->turnsAnimated > animatedBefore; }));
    std::vector<std::string> fighting;
    for (const auto& member : fight().playerTeam->members()) {
        fighting.push_back(member->id());
        EXPECT_TRUE(std::ranges::any_of(member->actions, [](const auto& a) { return a->listedInFight; }))
            << member->id() << " came without its skills";
    }
    EXPECT_EQ(fighting, newTeam);
    stage->surrender();
    ASSERT_TRUE(fightToTheEnd());
    EXPECT_THAT(stage->overReasons, ElementsAre("surrender", "surrender"));
    EXPECT_EQ(countOf(CombatAction::START_STAGE), 2);
}

TEST_F(Fight, AMiniGameHoldsItsTurnUntilItsScoreComes) {
    // Actions whose animation has no nodes: the scene completes them itself, once, after the turn is resolved.
    std::vector<std::string> animations{"buff", "debuff", "drain", "heal"};
    for (const char* kind : {"bolt", "burst", "slam", "strike"}) {
        for (const char* element : {"air", "earth", "fire", "neutral", "water"})
            animations.push_back(std::string(kind) + "_" + element);
    }
    // An empty object for each name, written before startAs() so that the client finds the files
    // when it loads.
    for (const auto& animation : animations) writeStorageFile("data/assets/animations/" + animation + ".json", "{}");
    startAs([](devserver::Call& call) {
        veteran(call);
        call.player.monsters["Cindercub"].skills[3] = "FlameRush";
    });
    messages->watch(KernelNotifications::TURN_ANIMATION_COMPLETE);
    stage->miniGameScore = 0.5;
    stage->chooser = [](kernel::CombatDataVO& current) {
        kernel::CombatMonsterVO* active = current.playerActive();
        // Takes a mini-game action whenever one is ready; while it cools down, the first skill
        // fills the turn.
        for (const auto& action : active->actions) {
            if (!action->miniGame().empty() && action->activityCooldown() == kernel::ActionVO::READY)
                return FightStage::Move{make<kernel::TurnActionVO>(action, active)};
        }
        return FightStage::firstSkill(current);
    };
    enter("s_1_1_1");
    ASSERT_TRUE(fightToTheEnd());

    ASSERT_FALSE(stage->miniGames.empty());
    const auto all = entries();
    // The score of 0.5 is written into the data of its entry, which serves to find the scored
    // turns again.
    const int scored = static_cast<int>(std::ranges::count_if(all, [](const auto& e) { return e.data() == "0.5"; }));
    EXPECT_EQ(scored, static_cast<int>(stage->miniGames.size()));
    const int played = countOf(CombatAction::USE_SKILL) + countOf(CombatAction::SKIP);
    // One completion for each turn played: a scene that reported a second time would push the
    // count above it.
    EXPECT_EQ(messages->count(KernelNotifications::TURN_ANIMATION_COMPLETE), played);
    // The player's turn waits for its score, so the round's turns are still logged in their order.
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The neighbours exist: the log opens with the start of the stage and closes with its end,
        // neither of which carries a score.
        if (all[i].data() != "0.5") continue;
        EXPECT_EQ(all[i - 1].type(), CombatAction::ROUND_START) << "entry " << i;
        EXPECT_EQ(all[i + 1].source(), CombatAction::OPPONENT) << "entry " << i;
    }
}

TEST_F(Fight, EveryKindOfPlaceOpensAndClosesTheLogInItsOwnWay) {
    struct Case {
        const char* place;
        bool asTutorial;
        CombatAction::CombatActionType opening, closing;
    };
    // The first two share one place and differ in the tutorial flag alone, which changes both the
    // opening and the closing entry.
    const Case cases[] = {
        {"s_1_1_1", false, CombatAction::START_STAGE, CombatAction::END_STAGE},
        {"s_1_1_1", true, CombatAction::START_TUTORIAL, CombatAction::END_TUTORIAL},
        {"d_1_1_1", false, CombatAction::START_DUNGEON, CombatAction::END_DUNGEON},
        {"b_1_1_1", false, CombatAction::START_BOSS, CombatAction::END_BOSS},
    };
    startAs(veteran);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + (c.asTutorial ? " as a tutorial" : ""));
        const std::size_t before = uploads().size();
        // The count runs on across the fights: wait for a turn of this one, or the surrender comes before it starts.
        const int animatedBefore = stage->turnsAnimated;
        enter(c.place, c.asTutorial);
        ASSERT_TRUE(runUntil([&] { return stage->turnsAnimated > animatedBefore; }));
        stage->surrender();
        ASSERT_TRUE(fightToTheEnd());
        stage->exit();
        ASSERT_TRUE(runUntil([this] { return stage->finished; }));

        const auto sent = uploads();
        // At least two uploads since the count was taken; the one at index before opens this
        // fight.
        ASSERT_GT(sent.size(), before + 1);
        EXPECT_EQ(sent[before].actions(0).type(), c.opening);
        // The log drops the prefix for the kind of place: d_1_1_1 becomes 1_1_1.
        EXPECT_EQ(sent[before].actions(0).id(), std::string(c.place).substr(2));
        const auto& last = sent.back().actions(sent.back().actions_size() - 1);
        EXPECT_EQ(last.type(), c.closing);
        EXPECT_EQ(last.id(), "surrender");
    }
}

/// Every upload of a fight, one per line.
std::string transcript(const std::vector<domain::CombatLogRequest>& uploads) {
    std::string text;
    // ShortDebugString() puts a message on one line. Protobuf does not promise this text to stay
    // the same between releases, so a changed transcript need not mean a changed fight.
    for (const auto& upload : uploads) text += upload.ShortDebugString() + "\n";
    return text;
}

/// Compares the fight's uploads with those kept under the name. QUORBITS_RECORD_FIGHTS=1 keeps them anew.
void expectKept(const std::vector<domain::CombatLogRequest>& uploads, const std::string& name) {
    const std::string path = support::sourceFolder() + "/tests/net/combat/fights/" + name + ".txt";
    // Any value of the variable records, even 0, as just its presence is asked for. The temporary
    // stream is closed at the end of the statement, so the comparison below already reads the new
    // file and passes.
    if (std::getenv("QUORBITS_RECORD_FIGHTS")) std::ofstream(path) << transcript(uploads);
    std::ostringstream kept;
    // With no file under the path nothing is read, kept stays empty and the comparison fails.
    kept << std::ifstream(path).rdbuf();
    EXPECT_EQ(transcript(uploads), kept.str()) << "the fight kept in " << path << " went otherwise";
}

TEST_F(Fight, TheSameSeedAndChoicesGiveTheSameLog) {
    startAs(afterTutorial);
    enter("s_1_1_1");
    ASSERT_TRUE(fightToTheEnd());
    expectKept(uploads(), "won_s_1_1_1");
}

TEST_F(Fight, TheSameSeedAndChoicesGiveTheSameLogOfALossWithAReplacement) {
    startAs(afterTutorial);
    stage->chooser = skip;
    enter("s_1_1_1");
    ASSERT_TRUE(fightToTheEnd());
    expectKept(uploads(), "lost_s_1_1_1");
}

// Keeps the record in memory in place of the device. The test owns it, so it outlives a restarted
// client and can be read after the fight.
struct CombatCacheStandIn final : kernel::ICombatCache {
    void addAction(const kernel::RawAction& action) override { actions.push_back(action); }
    void flushActions() override { actions.clear(); }
    std::vector<kernel::RawAction> generateRawActions() override { return actions; }

    std::vector<kernel::RawAction> actions;
};

TEST_F(Fight, TheDeviceKeepsWhatTheServerHasNotGotYet) {
    const auto cache = make<CombatCacheStandIn>();
    // Set before the client starts, so that the fight's first entries are already kept.
    kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *cache);
    startAs(afterTutorial);
    enter("s_1_1_1");
    // Two animated turns, one of each side, complete the first round: entries 0 to 3 are round
    // start, two turns and round end.
    ASSERT_TRUE(runUntil([this] { return stage->turnsAnimated >= 2; }));

    // The start has gone; the first round waits for the end of the fight.
    ASSERT_GE(cache->actions.size(), 4u);
    EXPECT_EQ(cache->actions[0], (kernel::RawAction{.type = CombatAction::ROUND_START, .id = "0"}));
    EXPECT_EQ(cache->actions[1].type, CombatAction::USE_SKILL);
    // As plain numbers, 0 stands where the upload says SELF and 1 where it says OPPONENT.
    EXPECT_EQ(cache->actions[1].source, 0);
    EXPECT_EQ(cache->actions[1].target, 1);
    const kernel::RawAction& roundEnd = cache->actions[3];
    EXPECT_EQ(roundEnd.type, CombatAction::ROUND_END);
    EXPECT_GT(roundEnd.seedIndex, 0);
    EXPECT_EQ(roundEnd.hpDelta.size(), 2u);

    ASSERT_TRUE(fightToTheEnd());
    // The upload at the end delivered the entries, so the cache has been flushed.
    EXPECT_TRUE(cache->actions.empty());
}

TEST_F(Fight, AFightCutOffByAKilledClientReachesTheServerAtTheNextStart) {
    const auto cache = make<CombatCacheStandIn>();
    kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *cache);
    startAs(afterTutorial);
    enter("s_1_1_1");
    ASSERT_TRUE(runUntil([this] { return stage->turnsAnimated >= 3; }));
    // A copy, because the cache is emptied once the next start has carried the entries over.
    const std::vector<kernel::RawAction> unsent = cache->actions;
    ASSERT_FALSE(unsent.empty());

    // The restarted client gets the same cache again, with the entries still in it.
    restartClient([&cache] { kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *cache); });
    const auto starts = server.requestsTo<domain::BootstrapRequest>("UserService/bootstrap");
    ASSERT_EQ(starts.size(), 2u);
    const auto& carried = starts.back().actions();
    ASSERT_EQ(carried.size(), static_cast<int>(unsent.size()));
    EXPECT_EQ(carried[0].type(), CombatAction::ROUND_START);
    EXPECT_EQ(carried[1].id(), unsent[1].id);
    EXPECT_TRUE(cache->actions.empty());
}

TEST_F(Fight, AFightWhosePlayerIsLoggedOutKeepsItsRecordForTheNextStart) {
    const auto cache = make<CombatCacheStandIn>();
    kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *cache);
    startAs(afterTutorial);
    messages->watch(KernelNotifications::COMBAT_OVER);
    enter("s_1_1_1");
    ASSERT_TRUE(runUntil([this] { return stage->turnsAnimated >= 3; }));
    // The logout ends the fight on the client, but its log is no longer sent: the END_STAGE goes
    // to the cache, behind the entries that waited there.
    messages->sendKernel(KernelNotifications::AUTO_LOGOUT, kernel::AutoLogOutVO{});
    ASSERT_TRUE(runUntil([this] { return messages->count(KernelNotifications::COMBAT_OVER) > 0; }));

    EXPECT_EQ(uploads().size(), 1u) << "only the start reached the server";
    const std::vector<kernel::RawAction> unsent = cache->actions;
    ASSERT_FALSE(unsent.empty());
    EXPECT_EQ(unsent.back().type, CombatAction::END_STAGE);
    const auto& records = log.records();
    EXPECT_TRUE(std::ranges::any_of(records, [&unsent](const kernel::LogVO& record) {
        return text::contains(record.message, fmt::format("{} entries of the combat log", unsent.size()));
    })) << "the log says why the record stays";

    restartClient([&cache] { kernel::LocalDevice::setCombatCache(trellisk::ACCESS, *cache); });
    const auto starts = server.requestsTo<domain::BootstrapRequest>("UserService/bootstrap");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts.back().actions_size(), static_cast<int>(unsent.size()));
}

TEST_F(Fight, ManyRandomFightsAllEndAndLeaveNothingBehind) {
    startAs(veteran);
    item("MediPack_Small");
    item("Convert_Small");
    stage->chooser = [this](kernel::CombatDataVO& current) -> FightStage::Move {
        kernel::CombatMonsterVO* active = current.playerActive();
        std::vector<Ref<kernel::ActionVO>> usable;
        for (const auto& action : active->actions) {
            if (action->listedInFight && !action->isPassive && action->activityCooldown() == kernel::ActionVO::READY)
                usable.push_back(action);
        }
        // One draw decides the kind of move: below 0.05 a pack, below 0.1 an orb, below 0.2 a
        // swap, otherwise a skill. An unavailable kind falls through to the next: 0.03 with no
        // packs left throws an orb, and with no orbs either swaps to a reserve.
        const double roll = runtime::random();
        const auto inStock = [this](const char* id) { return item(id).amount() > 0; };
        if (roll < 0.05 && inStock("MediPack_Small")) return use("MediPack_Small");
        if (roll < 0.1 && inStock("Convert_Small")) return use("Convert_Small");
        for (const auto& reserve : current.playerTeam->rest) {
            // The same roll holds for the whole loop, so below 0.2 the first reserve that can
            // fight is taken.
            if (roll < 0.2 && reserve->isAbleToFight()) return FightStage::swapTo(current, reserve->id());
        }
        if (usable.empty()) return skip(current);
        // The index needs random() to stay below 1: four usable actions and 0.6 give 2.4, so index
        // 2, while 1 would point past the end.
        return make<kernel::TurnActionVO>(usable[numbers::toInt32(usable.size() * runtime::random())], active);
    };
    const std::vector<std::string> places{"s_1_1_1", "s_1_1_2", "s_1_1_3", "s_1_1_4"};
    // What the last fight leaves until the next one begins varies with its teams (by a dozen actions or more), so a
    // leak shows as growth: the counts at the end stay within the highest that the first quarter of the fights reached.
    std::map<std::string, int> highest;
    constexpr int FIGHTS = 1000;
    for (int i = 0; i < FIGHTS; ++i) {
        enter(places[i % places.size()]);
        ASSERT_TRUE(fightToTheEnd()) << "fight " << i << " at " << places[i % places.size()];
        stage->exit();
        ASSERT_TRUE(runUntil([this] { return stage->finished; }));
        // Lets timers that outlast the exit run out, so they are not counted as leftovers.
        advance(2000);
        // The first 250 of the 1000 fights set the highest counts; the last 750 add nothing to
        // them, so steady growth shows at the end.
        if (i < FIGHTS / 4) {
            for (const auto& [name, count] : core::liveObjectsByClass()) highest[name] = std::max(highest[name], count);
        }
    }
    // The sound service keeps each sound that it has played, and random choices come upon new ones late.
    const auto isSoundCache = [](const std::string& name) {
        return name == "Sound" || name == "SoundObject" || name.find("SoundHolder::keepGroup") != std::string::npos;
    };
    for (const auto& [name, count] : core::liveObjectsByClass()) {
        // A class that was not counted after any of the first 250 fights gets 0 from
        // highest[name], so a single object of it left over fails.
        if (!isSoundCache(name)) EXPECT_LE(count, highest[name]) << name;
    }
}

}  // namespace
