/*
 * Checks what a fight shows and tells: skill animations picked from a configuration, floating
 * texts, battle log lines and delayed calls. The fixture supplies one monster per side and a
 * shared skill configuration whose entries differ in kind, side, target and effect. The floating
 * texts and the battle log are singletons that hold entries until a receiver is attached, so their
 * tests write before and after attaching one and compare what arrived.
 */
#include "kernel/combat/AnimatedCombatInfo.h"
#include "kernel/combat/AnimationList.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/combat/CombatTimings.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/display/FrameScheduler.h"
#include "platform/runtime/Xml.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using testing::ElementsAre;

class PresentationTest : public support::KernelFixture {
protected:
    static Ref<MonsterVO> monster(const std::string& id, UserSideE side) {
        const auto made = make<MonsterVO>(id, "Sproutle", OwnershipE::USER);
        made->setSide(side);
        return made;
    }

    Ref<MonsterVO> prime = monster("1", UserSideE::PRIME);
    Ref<MonsterVO> evolved = monster("2", UserSideE::EVOLUTION);
    // An id may carry its conditions in front: target, effect and name, or target and name, or the
    // name alone. An entry without a side serves both monsters.
    runtime::Xml config = runtime::Xml::parse(R"(<skill>
        <animation kind="active" side="e" id="evolvedHit"/>
        <animation kind="active" id="hit"/>
        <animation kind="passive" side="e" id="TARGET_OTHER_SINGLE:burn:blueFlames"/>
        <animation kind="passive" id="TARGET_SELF_SINGLE:glow"/>
        <animation kind="passive" id="TARGET_OTHER_SINGLE:poison:bubbles"/>
        <animation kind="passive" side="p" id="sparkle"/>
    </skill>)");
};

TEST_F(PresentationTest, ASidesOwnAnimationComesFirst) {
    const auto active = make<ActiveAnimations>(config);
    EXPECT_EQ(active->getAnimation(*evolved), "evolvedHit");
    EXPECT_EQ(active->getAnimation(*prime), "hit");
    EXPECT_FALSE(make<ActiveAnimations>(runtime::Xml())->isFilled());
}

TEST_F(PresentationTest, PassiveAnimationsMatchByTargetAndEffect) {
    const auto passive = make<PassiveAnimations>(config);
    // Entries without a side come first, then those of side p, then those of side e, whatever
    // their order in the configuration.
    EXPECT_THAT(passive->idList(), ElementsAre("glow", "bubbles", "sparkle", "blueFlames"));
    // The prime side's own "sparkle" sets no conditions, so it wins over "bubbles", which would
    // match target and effect exactly.
    EXPECT_EQ(passive->getAnimation(*prime, "poison", "TARGET_OTHER_SINGLE"), "sparkle");
    EXPECT_EQ(passive->getAnimation(*evolved, "any", "TARGET_SELF_SINGLE"), "glow");
    EXPECT_EQ(passive->getAnimation(*evolved, "poison", "TARGET_OTHER_SINGLE"), "bubbles");
    // "blueFlames" needs burn and "bubbles" needs poison, so frost finds nothing and the result is
    // an empty string.
    EXPECT_EQ(passive->getAnimation(*evolved, "frost", "TARGET_OTHER_SINGLE"), "");

    // "glow" targets the monster itself and keeps the order 1|2, while "bubbles" targets the other
    // one and is entered as 2|1. The repeated "glow" adds no second entry.
    for (const char* name : {"glow", "bubbles", "glow"}) {
        PassiveAnimations::addAnimation(*prime, *evolved, name, passive->toggleAnimationTarget(name));
    }
    EXPECT_THAT(PassiveAnimations::animations(), ElementsAre("1|2|glow", "2|1|bubbles"));
}

TEST_F(PresentationTest, FloatingTextsWaitForTheirView) {
    struct View final : IAnimatedCombatInfoComponent {
        void addInfo(CombatInfoTypeE, const std::string& link, double, const std::vector<std::string>&,
                     double) override {
            links.push_back(link);
        }
        std::vector<std::string> links;
    };
    const auto view = make<View>();
    auto& relay = AnimatedCombatInfo::instance();
    relay.addInfo(CombatInfoTypeE::GO, "first");
    relay.addInfo(std::nullopt, "dropped");
    // A null component must not use up the waiting "first", which the real view still receives on
    // the next line.
    relay.addComponent(nullptr);
    relay.addComponent(view);
    relay.addInfo(CombatInfoTypeE::DODGE, "second");
    relay.killComponent();
    relay.addInfo(CombatInfoTypeE::DODGE, "for the next view");
    EXPECT_THAT(view->links, ElementsAre("first", "second"));
}

TEST_F(PresentationTest, BattleLogLinesWaitForASink) {
    std::string heard;
    BattleLog::instance().addToLog("forgotten", BattleLog::NEUTRAL);
    // Cleaning also drops lines that no sink has heard yet, so "forgotten" reaches neither the
    // sink nor the whole text.
    BattleLog::instance().clean();
    BattleLog::instance().addToLog("a", BattleLog::PLAYER);
    // Attaching the sink replays the waiting "a" at once; "b" then goes straight to it. The sink
    // gets bare lines, whereas the whole text puts a line break before each.
    BattleLog::instance().addCallback(unowned([&](const std::string& line) { heard += line; }));
    BattleLog::instance().addToLog("b", BattleLog::OPPONENT);
    EXPECT_EQ(heard, "ab");
    EXPECT_EQ(BattleLog::instance().wholeText(), "\na\nb");
}

TEST_F(PresentationTest, OnlyRegisteredCallsAreCancelled) {
    std::string calls;
    const Callback<> registered = unowned([&] { calls += "registered"; });
    const Callback<> released = unowned([&] { calls += "released"; });
    for (const auto& call : {registered, released}) {
        CombatTimings::addCall(call);
        display::FrameScheduler::instance().delayCall(call, 0.1);
    }
    // Taking a call off the register leaves its schedule alone, so "released" still runs after
    // killCalls() has cancelled the other.
    CombatTimings::removeCall(released);
    CombatTimings::killCalls();
    advance(500);
    EXPECT_EQ(calls, "released");
}

}  // namespace
}  // namespace kernel
