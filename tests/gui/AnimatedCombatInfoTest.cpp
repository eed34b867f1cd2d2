#include "gui/components/generic/combat/AnimatedCombatInfoComponent.h"
#include "gui/controller/combat/CombatCommands.h"
#include "gui/model/ValueProxy.h"
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/messages/combatMessages.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "platform/controls/Label.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

using kernel::CombatInfoTypeE;
using kernel::CombatMonsterVO;

class AnimatedCombatInfoTest : public support::GuiFixture {
protected:
    AnimatedCombatInfoTest() {
        layers->interactionLayer().addChild(*info);
        advance(50);
    }

    void raise(CombatInfoTypeE kind, const std::string& link) {
        info->addInfo(kind, link, 0, {"12"}, numbers::NOT_SET);
    }
    int playing() const { return static_cast<int>(info->playing().size()); }
    /// Where a text's letters and shadow lie on the screen.
    static display::Rect lettersOf(const CombatInfoAnimation& text) {
        display::Rect letters = text.childAt(0).boundsIn(nullptr);
        for (const auto& child : text.children()) letters = letters.united(child->boundsIn(nullptr));
        return letters;
    }

    Ref<AnimatedCombatInfoComponent> info = make<AnimatedCombatInfoComponent>();
};

TEST_F(AnimatedCombatInfoTest, TextsOfOneMonsterFollowEachOtherAtLeastASecondApart) {
    for (int i = 0; i < 3; ++i) raise(CombatInfoTypeE::DAMAGE, CombatMonsterVO::OPPONENT_SLOT);
    std::vector<Ref<CombatInfoAnimation>> seen;
    std::vector<double> starts;
    for (double ms = 25; ms <= 6000; ms += 25) {
        advance(25);
        for (auto* text : info->playing()) {
            if (std::ranges::find(seen, Ref<CombatInfoAnimation>(text)) != seen.end()) continue;
            seen.emplace_back(text);
            starts.push_back(ms);
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], AnimatedCombatInfoComponent::FIRST_WAIT_MS);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], AnimatedCombatInfoComponent::NEXT_WAIT_MS);
}

/// While texts of the other monster come and go, each text over a monster starts only once the one before it there has
/// risen clear of it. A text of one monster once let the next text of the other start, so that the player's heal, the
/// word on a hit and the damage of the answer lay on one spot.
TEST_F(AnimatedCombatInfoTest, TextsOverOneMonsterNeverCoverEachOther) {
    const std::string own = CombatMonsterVO::PLAYER_SLOT;
    const std::string other = CombatMonsterVO::OPPONENT_SLOT;
    const std::vector<std::vector<std::string>> orders{{own, own, other}, {own, other, own, other, own}};
    for (const auto& links : orders) {
        SCOPED_TRACE(links.size());
        for (const std::string& link : links) raise(CombatInfoTypeE::DAMAGE, link);
        int seen = 0;
        for (double ms = 0; ms < 6000; ms += 25) {
            advance(25);
            const auto shown = info->playing();
            seen = std::max(seen, playing());
            for (std::size_t i = 0; i < shown.size(); ++i) {
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    if (shown[i]->link() != shown[j]->link()) continue;
                    EXPECT_FALSE(lettersOf(*shown[i]).intersects(lettersOf(*shown[j])))
                        << "two texts over one monster at " << ms << " ms";
                }
            }
        }
        EXPECT_GE(seen, 2) << "texts of both monsters played at once";
        EXPECT_EQ(playing(), 0);
    }
}

/// Frames can fall behind the clock, after a stall or while the game lies in the background, and the timers run on
/// meanwhile. The next text over a monster still waits until the one before it there has risen clear of its spot.
TEST_F(AnimatedCombatInfoTest, ATextOverAMonsterWaitsForTheOneBeforeToRiseClearWhenFramesFallBehind) {
    const std::string own = CombatMonsterVO::PLAYER_SLOT;
    raise(CombatInfoTypeE::ATTACK_INEFFECTIVE, own);
    raise(CombatInfoTypeE::DAMAGE, own);
    advance(300);
    ASSERT_EQ(playing(), 1);
    skip(1500);
    int seen = 0;
    for (int frame = 0; frame < 300; ++frame) {
        frames(1);
        const auto shown = info->playing();
        seen = std::max(seen, playing());
        if (shown.size() < 2) continue;
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_FALSE(lettersOf(*shown[0]).intersects(lettersOf(*shown[1])))
            << "two texts over one monster at frame " << frame;
    }
    EXPECT_EQ(seen, 2) << "the second text started after the first had gone";
    EXPECT_EQ(playing(), 0);
}

TEST_F(AnimatedCombatInfoTest, TextsOfBothMonstersPlaySideBySide) {
    raise(CombatInfoTypeE::DAMAGE, CombatMonsterVO::PLAYER_SLOT);
    raise(CombatInfoTypeE::HEAL, CombatMonsterVO::OPPONENT_SLOT);
    advance(300);
    ASSERT_EQ(playing(), 2);
    EXPECT_LT(info->playing()[0]->x(), info->playing()[1]->x());
}

/// Where the camera brings the two monsters close, the word over the attacker and the damage over the monster hit once
/// lay on one spot. The later text moves to its own monster's side of the earlier one, or, where the screen leaves no
/// room there, waits until the earlier has risen clear; either way no two texts are drawn over each other.
TEST_F(AnimatedCombatInfoTest, TextsOfTwoMonstersThatStandCloseNeverCoverEachOther) {
    const std::string own = CombatMonsterVO::PLAYER_SLOT;
    const std::string other = CombatMonsterVO::OPPONENT_SLOT;
    const double middle = stage->stageWidth() / 2;
    struct Case {
        const char* what;
        double ownX;
        double otherX;
        bool aside;
    };
    const Case cases[] = {{"in the middle, with room at both sides", middle - 10, middle + 10, true},
                          {"at the right edge, with no room right of the word", stage->stageWidth() - 30,
                           stage->stageWidth() - 10, false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        info->setLinkPosition(own, {each.ownX, 125});
        info->setLinkPosition(other, {each.otherX, 125});
        raise(CombatInfoTypeE::ATTACK_EFFECTIVE, own);
        advance(400);
        raise(CombatInfoTypeE::DAMAGE, other);
        std::optional<double> damageStart;
        for (double ms = 400; ms < 8000; ms += 25) {
            advance(25);
            const auto shown = info->playing();
            for (const auto* text : shown) {
                if (text->link() == other && !damageStart) damageStart = ms;
            }
            if (shown.size() == 2) {
                EXPECT_FALSE(lettersOf(*shown[0]).intersects(lettersOf(*shown[1]))) << "at " << ms << " ms";
                if (shown[1]->link() == other) EXPECT_GT(shown[1]->x(), shown[0]->x()) << "the damage stood left";
            }
        }
        ASSERT_TRUE(damageStart);
        if (each.aside)
            EXPECT_LE(*damageStart, 400 + AnimatedCombatInfoComponent::FIRST_WAIT_MS + 25) << "the damage waited";
        else
            EXPECT_GT(*damageStart, 400 + AnimatedCombatInfoComponent::FIRST_WAIT_MS + 25) << "the damage did not wait";
        EXPECT_EQ(playing(), 0);
    }
}

TEST_F(AnimatedCombatInfoTest, ALongTextOverAMonsterAtTheEdgeStaysWholeWhileItPulses) {
    info->setLinkPosition(CombatMonsterVO::PLAYER_SLOT, {10, 125});
    info->setLinkPosition(CombatMonsterVO::OPPONENT_SLOT, {stage->stageWidth() - 10, 125});
    raise(CombatInfoTypeE::MINI_GAME_RESULT_5, CombatMonsterVO::PLAYER_SLOT);
    raise(CombatInfoTypeE::MINI_GAME_RESULT_5, CombatMonsterVO::OPPONENT_SLOT);
    // At the height of the first pulse.
    advance(250 + 250);
    ASSERT_EQ(playing(), 2);
    for (const auto* animation : info->playing()) {
        for (const auto& label : animation->children()) {
            const display::Rect drawn = label->boundsIn(nullptr);
            EXPECT_GE(drawn.x, 0) << animation->text();
            EXPECT_LE(drawn.right(), stage->stageWidth()) << animation->text();
        }
    }
}

TEST_F(AnimatedCombatInfoTest, ATextTooWideToPulseFullyPulsesLessInTheMiddle) {
    info->setLinkPosition(CombatMonsterVO::OPPONENT_SLOT, {stage->stageWidth() - 10, 125});
    // A number that fits the screen at rest, but not when grown by half again.
    std::string number;
    for (double width = 0; width < stage->stageWidth() * 0.8;) {
        number += "8";
        auto label = make<Label>("extraLarge_bold_white", "-" + number);
        label->validate();
        width = label->width();
    }
    info->addInfo(CombatInfoTypeE::DAMAGE, CombatMonsterVO::OPPONENT_SLOT, 0, {number}, numbers::NOT_SET);
    for (const double ms : {250.0, 250.0, 250.0}) {
        advance(ms);
        ASSERT_EQ(playing(), 1);
        for (const auto& label : info->playing().front()->children()) {
            const display::Rect drawn = label->boundsIn(nullptr);
            EXPECT_GE(drawn.x, -1) << ms;
            EXPECT_LE(drawn.right(), stage->stageWidth() + 1) << ms;
        }
    }
}

TEST_F(AnimatedCombatInfoTest, ATapRemovesOnlyTheTextsThatATapMayEnd) {
    raise(CombatInfoTypeE::GO, "");
    raise(CombatInfoTypeE::DAMAGE, CombatMonsterVO::PLAYER_SLOT);
    advance(300);
    ASSERT_EQ(playing(), 2);
    tapOn(*info->playing()[0]);
    EXPECT_EQ(playing(), 1);
}

TEST_F(AnimatedCombatInfoTest, AOnePulseTextLeavesAfterItsFade) {
    raise(CombatInfoTypeE::DODGE, CombatMonsterVO::PLAYER_SLOT);
    advance(300);
    ASSERT_EQ(playing(), 1);
    advance(500 + 2000 + 200);
    EXPECT_EQ(playing(), 0);
}

/// When the fight's screen goes, its texts go with it: those that play, those that wait for their spot, and one that
/// was to come after a delay. They once stood over the result screen, which comes in while they rise.
TEST_F(AnimatedCombatInfoTest, ClearingEndsTheTextsThatPlayWaitOrAreToCome) {
    for (int i = 0; i < 3; ++i) raise(CombatInfoTypeE::DAMAGE, CombatMonsterVO::PLAYER_SLOT);
    raise(CombatInfoTypeE::CRITICAL_HIT, CombatMonsterVO::OPPONENT_SLOT);
    info->addInfo(CombatInfoTypeE::DODGE, CombatMonsterVO::OPPONENT_SLOT, 1, {}, numbers::NOT_SET);
    advance(300);
    ASSERT_EQ(playing(), 2);
    info->clear();
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(info->numChildren(), 0);
    for (int step = 0; step < 40; ++step) {
        advance(100);
        ASSERT_EQ(playing(), 0) << "after " << (step + 1) * 100 << " ms";
    }
    // The next fight's texts play as before.
    raise(CombatInfoTypeE::DAMAGE, CombatMonsterVO::PLAYER_SLOT);
    advance(300);
    EXPECT_EQ(playing(), 1);
}

/// Those who wait for the texts to play out hear of it as the last text due ends: at once when none is due, else once
/// the one that plays has risen, the last of those that wait their turn over one monster, and one still to come after
/// its delay; a clear ends them all at once.
TEST_F(AnimatedCombatInfoTest, TellsWhenTheTextsDueHavePlayedOut) {
    const std::string own = CombatMonsterVO::PLAYER_SLOT;
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool clear;
        int shownBefore;
    };
    const std::vector<Case> cases{
        {"none", [] {}, false, 0},
        {"one rising",
         [&] {
             raise(CombatInfoTypeE::DODGE, own);
             advance(300);
         },
         false, 1},
        {"three over one monster",
         [&] {
             for (int i = 0; i < 3; ++i) raise(CombatInfoTypeE::DAMAGE, own);
         },
         false, 3},
        {"one after its delay",
         [&] { info->addInfo(CombatInfoTypeE::CONVERT_SUCCESS, own, 0.6, {}, numbers::NOT_SET); }, false, 1},
        {"cleared",
         [&] {
             raise(CombatInfoTypeE::DAMAGE, own);
             info->addInfo(CombatInfoTypeE::DODGE, own, 1, {}, numbers::NOT_SET);
             advance(300);
         },
         true, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        each.raise();
        double ms = 0;
        std::optional<double> told;
        int playingWhenTold = -1;
        std::vector<Ref<CombatInfoAnimation>> seen;
        info->afterTheTexts(unowned([&] {
            told = ms;
            playingWhenTold = playing();
        }));
        if (each.clear) info->clear();
        for (; ms < 8000 && !told; ms += 25) {
            for (auto* text : info->playing())
                if (std::ranges::find(seen, Ref<CombatInfoAnimation>(text)) == seen.end()) seen.emplace_back(text);
            advance(25);
        }
        ASSERT_TRUE(told.has_value());
        EXPECT_EQ(playingWhenTold, 0);
        EXPECT_EQ(static_cast<int>(seen.size()), each.shownBefore);
        if (each.shownBefore == 0) EXPECT_EQ(*told, 0) << "told at once";
        // Nothing comes after it.
        advance(3000);
        EXPECT_EQ(playing(), 0);
    }
}

/// A module of the GUI's own that ends a fight as the GUI does.
class FightEndModule final : public mvc::Module {
public:
    FightEndModule() : Module("MODULE_FIGHT_END") {}

private:
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mapKernel<CombatOverCommand>(kernel::KernelNotifications::COMBAT_OVER);
    }
};

class FightEndTest : public AnimatedCombatInfoTest {
protected:
    FightEndTest() { kernel::AnimatedCombatInfo::instance().addComponent(info.get()); }
    ~FightEndTest() override { kernel::AnimatedCombatInfo::instance().killComponent(); }
};

/// The word of a catch that ends the fight is asked for with a delay and rises only after the end: the result comes in
/// once it has risen whole, as it comes at once after a fight that leaves no text due. Texts that go on and on hold the
/// result back no longer than the longest wait.
TEST_F(FightEndTest, TheResultComesInOnceTheFightsTextsHavePlayedOut) {
    const std::string other = CombatMonsterVO::OPPONENT_SLOT;
    auto& relay = kernel::AnimatedCombatInfo::instance();
    struct Case {
        const char* name;
        std::function<void()> raise;
        /// How many texts rise at once before the result, or none when the wait ends first.
        std::optional<int> risen;
    };
    const std::vector<Case> cases{
        {"none due", [] {}, 0},
        {"the word of the catch",
         [&] { relay.addInfo(CombatInfoTypeE::CONVERT_SUCCESS, other, 0.6, {}, numbers::NOT_SET); }, 1},
        {"texts without end",
         [&] {
             for (int i = 0; i < 12; ++i) relay.addInfo(CombatInfoTypeE::DAMAGE, other, 0, {"7"});
         },
         std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto fightEnd = make<FightEndModule>();
        messages->watchInside(*fightEnd, GUINotifications::ADD_SCREEN);
        each.raise();
        messages->sendKernel(kernel::KernelNotifications::COMBAT_OVER,
                             std::string(kernel::CombatOverReason::OPPONENT_DEFEATED));
        double ms = 0;
        int risen = 0;
        for (; ms < 12'000 && messages->count(GUINotifications::ADD_SCREEN) == 0; ms += 25) {
            risen = std::max(risen, playing());
            advance(25);
        }
        ASSERT_EQ(messages->count(GUINotifications::ADD_SCREEN), 1);
        if (each.risen) {
            EXPECT_EQ(playing(), 0) << "a text of the fight rises as the result comes in";
            EXPECT_EQ(risen, *each.risen) << "the texts rose before the result";
            if (*each.risen == 0) EXPECT_LE(ms, 100) << "the result waits for nothing";
        } else {
            EXPECT_GE(ms, CombatOverCommand::LONGEST_WAIT_MS);
            EXPECT_LE(ms, CombatOverCommand::LONGEST_WAIT_MS + 100);
        }
        info->clear();
        messages->clear();
        fightEnd->dispose();
    }
}

}  // namespace
}  // namespace gui
