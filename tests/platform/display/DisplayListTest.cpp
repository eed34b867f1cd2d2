/*
 * Drives the display tree on an offscreen stage of 100 x 100 units at two pixels each, covering
 * coordinate spaces, tree events, hit tests, touches, delayed calls, clips and particles. Several
 * tests collect words in the fixture's log and compare the whole list, which checks order as well
 * as presence. Time moves when a test advances the scheduler or the fixture.
 */
#include "platform/display/MovieClip.h"
#include "platform/display/ParticleEmitter.h"
#include "platform/gpu/Context.h"
#include "platform/runtime/Xml.h"
#include "platform/runtime/input.h"
#include "support/Fixture.h"
#include "support/OffscreenStage.h"

namespace display {
namespace {

using testing::ElementsAre;

class DisplayList : public support::Fixture {
protected:
    auto note(std::string entry) {
        return unowned([this, entry] { log.push_back(entry); });
    }

    void logTouches(DisplayObject& object, const std::string& name) {
        object.onTouch.add(unowned([this, &object, name](TouchEvent& event) {
            for (const auto& [phase, word] : {std::pair(TouchPhase::Began, " began"), {TouchPhase::Ended, " ended"}}) {
                if (event.touch(object, phase)) log.push_back(name + word);
            }
        }));
    }

    support::OffscreenStage stage{100, 100, 2};
    FrameScheduler& scheduler = FrameScheduler::instance();
    std::vector<std::string> log;
};

TEST_F(DisplayList, PivotScaleAndRotationLeadFromOneSpaceToAnother) {
    const auto group = stage->add<Container>();
    group->setPosition(50, 20);
    group->setRotation(numbers::PI / 2);
    const auto quad = group->add<Quad>(10, 4);
    quad->setPivot(10, 0);
    quad->setScaleX(-2);
    const auto other = stage->add<Container>();
    other->setScale(0.5);

    // In the group the mirrored quad covers x 0 to 20 and y 0 to 4. The quarter turn maps (x, y)
    // to (-y, x), and the move by (50, 20) gives x 46 to 50 and y 20 to 40. Dividing by the other
    // container's scale of 0.5 makes that 92 to 100 and 40 to 80.
    const Rect bounds = quad->boundsIn(other);
    EXPECT_NEAR(bounds.x, 92, 1e-9);
    EXPECT_NEAR(bounds.y, 40, 1e-9);
    EXPECT_NEAR(bounds.width, 8, 1e-9);
    EXPECT_NEAR(bounds.height, 40, 1e-9);
    EXPECT_NEAR((quad->globalToLocal({46, 40}) - Point{0, 4}).length(), 0, 1e-9);

    // Width 30 over an unscaled 10 is a factor of 3, and the mirroring sign is kept.
    quad->setWidth(30);
    EXPECT_EQ(quad->scaleX(), -3);
}

TEST_F(DisplayList, StageEventsSurviveListenersThatChangeTheTree) {
    const auto group = make<Container>();
    const auto first = group->add<Quad>(1, 1);
    const auto second = group->add<Quad>(1, 1);
    const auto late = make<Quad>(1, 1);
    // Changes the group's children while the group is still announcing the stage to them: second
    // leaves before its turn, and late must be told once, not twice.
    first->onAddedToStage.add(unowned([&] {
        second->removeFromParent();
        group->addChild(*late);
    }));
    second->onAddedToStage.add(note("second entered"));
    late->onAddedToStage.add(note("late entered"));
    late->onRemovedFromStage.add(note("late left"));
    late->onRemovedFromStage.add(unowned([&] { late->removeFromParent(true); }));

    stage->addChild(*group);
    group->removeFromParent();

    EXPECT_THAT(log, ElementsAre("late entered", "late left"));
    EXPECT_THAT(group->children(), ElementsAre(first));
    EXPECT_EQ(first->stage(), nullptr);
    // An ancestor put under its own descendant would close a loop in the tree.
    EXPECT_THROW(group->add<Container>()->addChild(*group), std::invalid_argument);
}

TEST_F(DisplayList, AChildOutlivesItsParent) {
    // The container is a temporary, so the child's parent has no owner once this statement ends.
    const auto child = make<Container>()->add<Quad>(1, 1);
    core::collectGarbage();
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(DisplayList, TouchesGoToTheTopmostObjectThatAdmitsThem) {
    const auto bottom = stage->add<Quad>(50, 50);
    const auto top = stage->add<Quad>(50, 50);
    const auto target = [&] { return stage->hitTest({20, 20}); };

    // An alpha of 0 does not stop touches, while a clip or mask that leaves the point out lets it
    // fall through to what lies below.
    top->setAlpha(0);
    EXPECT_EQ(target(), top.get());
    top->setClipRect(Rect{0, 0, 10, 10});
    EXPECT_EQ(target(), bottom.get());
    bottom->setMask(stage->add<Quad>(10, 10));
    EXPECT_EQ(target(), &*stage);
    stage->setTouchable(false);
    EXPECT_EQ(target(), nullptr);
}

TEST_F(DisplayList, ATouchBubblesAndEndsEvenIfItsTargetHasGone) {
    const auto group = stage->add<Container>();
    const auto quad = group->add<Quad>(10, 10);
    logTouches(*quad, "quad");
    logTouches(*group, "group");

    support::press({5, 5});
    quad->removeFromParent(true);
    // The quad is gone, so the end reaches the group, although the finger is by now outside it.
    support::lift({80, 80});

    EXPECT_THAT(log, ElementsAre("quad began", "group began", "group ended"));
}

TEST_F(DisplayList, FingersAreFollowedApartAndCancelledWhenTheStageStops) {
    std::vector<Touch> seen;
    stage->onTouch.add(unowned([&](TouchEvent& event) { seen = event.touches(); }));

    support::press({10, 10}, 1);
    support::press({20, 20}, 2);
    support::moveFinger({25, 30}, 2);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[1].position - seen[1].previousPosition, (Point{5, 10}));

    stage->stop();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].cancelled);
}

TEST_F(DisplayList, TheMouseIsAFingerThatPressesUntilItIsLiftedAndNeverHovers) {
    std::vector<Touch> seen;
    stage->onTouch.add(
        unowned([&](TouchEvent& event) { seen.insert(seen.end(), event.touches().begin(), event.touches().end()); }));
    runtime::input().movePointer({.phase = runtime::PointerEvent::Phase::Hover, .x = 20, .y = 20});
    EXPECT_TRUE(seen.empty());

    support::press({10, 10});
    support::lift({10, 10});
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_GT(seen[1].pressure, 0);
}

TEST_F(DisplayList, DelayedCallsRunInPostingOrderAndNeverInTheFrameThatPostedThem) {
    const Callback<> cancelled = note("cancelled");
    scheduler.delayCall(note("slow"), 1);
    scheduler.delayCall(unowned([&] {
        scheduler.cancel(cancelled);
        scheduler.delayCall(note("nested"));
    }));
    scheduler.delayCall(cancelled);
    scheduler.delayCall(note("quick"));

    // Sixty steps of 1/60 make the one second that slow waits. The frame number goes on the last
    // entry alone, so two calls logged in one frame would leave the first unmarked.
    for (int frame = 1; frame <= 60; ++frame) {
        const auto before = log.size();
        scheduler.advance(1.0 / 60);
        if (log.size() > before) log.back() += fmt::format(" in {}", frame);
    }
    EXPECT_THAT(log, ElementsAre("quick in 1", "nested in 2", "slow in 60"));
}

TEST_F(DisplayList, AClipLoopsOrRestsOnItsLastFrame) {
    const auto frame = [] { return Texture::fromColor(4, 4, 0); };
    const auto clip = make<MovieClip>(TextureList{frame(), frame(), frame()}, 10);
    scheduler.add(*clip);

    scheduler.advance(0.45);
    // 0.45 s at 10 frames a second is past four frames, and 4 mod 3 is 1.
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->setLoop(false);
    scheduler.advance(5);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(DisplayList, AnEmitterRunsForItsTimeFromItsPointAndItsParticlesDieOut) {
    const auto description = runtime::Xml::parse(R"(<emitter maxParticles="60"><life value="1"/>
        <startSize value="10"/><endSize value="10"/></emitter>)");
    const auto emitter = stage->add<ParticleEmitter>(description, Texture::fromColor(4, 4, 0xFF00FF00));
    scheduler.add(*emitter);
    emitter->setEmitterPoint({30, 40});
    emitter->start(0.5);

    // Sixty particles with a life of one second make 60 a second, so half a second yields 30. At
    // 0.8 s emission has stopped and none has reached its full second; at 1.6 s the last, born by
    // 0.5 s, is gone.
    advance(800);
    EXPECT_FALSE(emitter->isEmitting());
    EXPECT_NEAR(emitter->numParticles(), 30, 1);
    EXPECT_EQ(stage.render().pixel(60, 80), 0xFF00FF00);
    advance(800);
    EXPECT_EQ(emitter->numParticles(), 0);
}

}  // namespace
}  // namespace display
