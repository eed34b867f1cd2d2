/*
 * Checks how long objects live and how callbacks and events hold their receivers. Dropping the
 * last reference does not destroy an object at once; it stays until core::collectGarbage(), so the
 * tests release, collect and then look through a Weak or the count of live objects.
 */
#include <gmock/gmock.h>

#include "platform/core/core.h"

namespace {

using testing::ElementsAre;

class Listener : public virtual Object {
public:
    void hear(int value) { heard.push_back(value); }
    void hearNothing() { heard.push_back(0); }
    void constructed() override { ready = true; }

    std::vector<int> heard;
    bool ready = false;
};

TEST(Lifetime, AnObjectReleasedInsideItsOwnCallbackLivesUntilTheTurnEnds) {
    Event<int> event;
    auto owner = make<Listener>();
    const Weak<Listener> listener = owner;
    EXPECT_TRUE(listener->ready);
    event.add(bind(owner.get(), [&](int value) {
        owner.reset();
        listener->hear(value);
    }));

    event.emit(7);
    EXPECT_THAT(listener->heard, ElementsAre(7));

    core::collectGarbage();
    EXPECT_FALSE(listener);
    // The event did not keep the listener alive, and its lambda must not run now, since it would
    // go through an empty Weak.
    event.emit(8);
    EXPECT_TRUE(event.empty());
}

TEST(Lifetime, AnObjectTakenUpAgainInTheSameTurnSurvives) {
    // The Ref from make() is a temporary that ends with this statement, so the object has no owner
    // until the next line takes it up.
    Listener* released = make<Listener>();
    Ref<Listener> again = released;
    core::collectGarbage();
    EXPECT_EQ(core::liveObjectsByClass()["Listener"], 1);

    again.reset();
    core::collectGarbage();
    EXPECT_EQ(core::liveObjectsByClass()["Listener"], 0);
}

TEST(Callback, HoldsItsReceiverUnlessWeakened) {
    const Weak<Listener> listener = make<Listener>();
    Callback<int> callback = bind(listener.get(), &Listener::hear);
    core::collectGarbage();
    ASSERT_TRUE(listener);

    // The weak copy overwrites the strong callback, which held the last reference.
    callback = callback.weak();
    core::collectGarbage();
    EXPECT_FALSE(callback);
    callback(1);
}

TEST(Callback, IsIdentifiedByObjectAndMethodAndDropsSurplusArguments) {
    const auto first = make<Listener>();
    const auto second = make<Listener>();
    const Callback<int, std::string> callback = bind(first.get(), &Listener::hear);
    EXPECT_TRUE(callback == bind(first.get(), &Listener::hear));
    EXPECT_FALSE(callback == bind(second.get(), &Listener::hear));
    EXPECT_FALSE(callback == bind(first.get(), &Listener::hearNothing));

    callback(3, "surplus");
    Callback<int, std::string>(bind(first.get(), &Listener::hearNothing))(4, "surplus");
    EXPECT_THAT(first->heard, ElementsAre(3, 0));
}

TEST(Event, AListenerAddedDuringAnEventMissesItAndARemovedOneIsSkipped) {
    Event<int> event;
    const auto added = make<Listener>();
    const auto removed = make<Listener>();
    // Registered first, so it runs before the removed listener gets its turn. During emit(2) it
    // adds the same binding again, yet added still hears 2 once.
    event.add(unowned([&] {
        event.add(bind(added.get(), &Listener::hear));
        event.remove(bind(removed.get(), &Listener::hear));
    }));
    event.add(bind(removed.get(), &Listener::hear));

    event.emit(1);
    event.emit(2);
    EXPECT_THAT(added->heard, ElementsAre(2));
    EXPECT_THAT(removed->heard, ElementsAre());
}

}  // namespace
