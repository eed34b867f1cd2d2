/*
 * Checks which callbacks a Signal runs and in what order. Callbacks in the fixture each append a
 * letter to one string, which run() clears, fills by executing the signal and returns. RadioTest
 * instead records the times at which a record's signal fires, and a final test follows the release
 * order of DestructUtils.
 */
#include "kernel/RadioSignalVO.h"
#include "kernel/Signal.h"
#include "support/allocations/AllocationCounter.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using testing::ElementsAre;

class SignalTest : public support::KernelFixture {
protected:
    Callback<> noting(char letter) {
        return unowned([this, letter] { calls += letter; });
    }

    std::string run() {
        calls.clear();
        signal.execute();
        return calls;
    }

    Signal<> signal;
    std::string calls;
    Callback<> f = noting('f'), g = noting('g'), h = noting('h'), k = noting('k'), m = noting('m');
};

TEST_F(SignalTest, RegistersOnceAndFillsAGapWithTheLastCallback) {
    for (const auto& callback : {f, g, f, h, k}) signal.add(callback);
    EXPECT_EQ(run(), "fghk");
    // k, the last callback, moves into the gap that g leaves, hence f, k, h.
    signal.remove(g);
    EXPECT_EQ(run(), "fkh");
}

TEST_F(SignalTest, WatchingAddsOnceAndNotWatchingRemoves) {
    struct Case {
        std::vector<bool> watching;
        std::string afterwards;
    };
    const Case cases[] = {
        {{true}, "fg"}, {{true, true}, "fg"}, {{true, false}, "f"}, {{false}, "f"}, {{false, false, true}, "fg"},
    };
    for (const auto& [watching, afterwards] : cases) {
        signal.removeAll();
        signal.add(f);
        for (const bool each : watching) signal.watch(g, each);
        EXPECT_EQ(run(), afterwards);
    }
}

TEST_F(SignalTest, ExecutingAllocatesNothing) {
    Signal<int, const std::string&> numbers;
    int sum = 0;
    const std::vector<Callback<int, const std::string&>> adders = {
        unowned([&](int value, const std::string&) { sum += value; }),
        unowned([&](int value) { sum += 2 * value; }),
        unowned([&] { ++sum; }),
    };
    for (const auto& adder : adders) numbers.add(adder);
    bool nested = false;
    signal.add(unowned([&] { numbers.execute(1, calls); }));
    // The second call finds nested set and returns, or the two signals would execute each other
    // without end.
    numbers.add(unowned([&] {
        if (std::exchange(nested, true)) return;
        signal.execute();
    }));
    const std::string label = "a text too long to be kept inside the string itself";

    const std::size_t before = support::allocationCount();
    numbers.execute(10, label);
    EXPECT_EQ(support::allocationCount(), before);
    // The outer run adds 10, 20 and 1, the nested one 1, 2 and 1: 35.
    EXPECT_EQ(sum, 10 + 20 + 1 + 1 + 2 + 1);
}

TEST_F(SignalTest, ChangesDuringARunWaitForItsEnd) {
    struct Case {
        std::function<void()> change;
        std::string afterwards;
    };
    // Removing f and adding it back leaves it in place; carried out literally, h would fill the
    // gap and give hgf. removeAll() spares a k still waiting to be added, dispose() does not.
    const Case cases[] = {
        {[&] { signal.remove(h); }, "fg"},
        {[&] { signal.add(k); }, "fghk"},
        {[&] { signal.remove(f), signal.remove(f), signal.add(f); }, "fgh"},
        {[&] { signal.add(k), signal.remove(k); }, "fgh"},
        {[&] { signal.add(k), signal.remove(k), signal.add(k); }, "fghk"},
        {[&] { signal.add(k), signal.removeAll(); }, "k"},
        // The removal asked for first is applied first, so the additions keep their order.
        {[&] { signal.add(k), signal.add(m), signal.remove(g), signal.removeAll(); }, "km"},
        {[&] { signal.add(k), signal.dispose(); }, ""},
    };
    for (const auto& [change, afterwards] : cases) {
        std::function<void()> pending = change;
        signal.removeAll();
        // An empty function takes the change's place before it is called, so the change happens in
        // the first run alone and the second shows its outcome.
        signal.add(unowned([&] { std::exchange(pending, [] {})(); }));
        for (const auto& callback : {f, g, h}) signal.add(callback);

        EXPECT_EQ(run(), "fgh");
        EXPECT_EQ(run(), afterwards);
    }
}

TEST_F(SignalTest, SurvivesReentryAndAThrowingCallback) {
    int depth = 0;
    const Callback<> reenter = unowned([&] {
        // Only depth 1 adds k and nests, so each of the two runs gives one f; k joins after the
        // outer one.
        if (++depth == 1) signal.add(k), signal.execute();
        if (depth == 3) throw std::runtime_error("fault");
    });
    signal.add(reenter);
    signal.add(f);
    EXPECT_EQ(run(), "ff");

    // The third call of reenter throws, and that run must still count as ended: otherwise the
    // removal below would wait instead of letting k fill the gap at once.
    EXPECT_THROW(run(), std::runtime_error);
    signal.remove(reenter);
    EXPECT_EQ(run(), "kf");
}

TEST_F(SignalTest, CanSwitchItself) {
    Signal<> switching(false, true);
    switching.add(f);
    EXPECT_TRUE(switching.enabled());
    switching.setEnabled(false);
    // A first callback enables the signal, but g is the second, so it does not undo
    // setEnabled(false).
    switching.add(g);
    switching.execute();
    EXPECT_EQ(calls, "");
    switching.removeAll();
    switching.add(f);
    EXPECT_TRUE(switching.enabled());
    switching.remove(f);
    EXPECT_FALSE(switching.enabled());
}

TEST_F(SignalTest, DoesNotKeepItsReceiverAlive) {
    auto receiver = make<RadioSignalVO>();
    signal.add(bind(receiver.get(), [this] { calls += 'r'; }));
    EXPECT_EQ(run(), "r");
    receiver.reset();
    core::collectGarbage();
    EXPECT_EQ(run(), "");
    EXPECT_EQ(signal.numCallbacks(), 0);
}

class RadioTest : public support::KernelFixture {
protected:
    RadioTest() {
        record->radio.add(unowned([this] { firedAt.push_back(runtime::now() - start); }));
    }

    Ref<RadioSignalVO> record = make<RadioSignalVO>();
    double start = runtime::now();
    std::vector<double> firedAt;
};

TEST_F(RadioTest, FiresOnceAHundredMillisecondsAfterTheFirstChange) {
    for (const double pause : {40, 50, 60, 500}) {
        // Changes fall at 0, 40, 90 and 150. The first three share the firing at 100; the last
        // starts a new wait, ending at 250.
        record->invalidate();
        advance(pause);
    }
    EXPECT_THAT(firedAt, ElementsAre(100, 250));
}

TEST_F(RadioTest, CanBeHurriedAndSilenced) {
    record->validateNowIfNeeded();
    record->invalidate();
    record->validateNowIfNeeded();
    advance(200);
    record->invalidate();
    // Drops the change made just before, which would otherwise fire within the next 200.
    record->destructor();
    advance(200);
    EXPECT_THAT(firedAt, ElementsAre(0));
}

TEST_F(SignalTest, DestroyListReleasesFromLastToFirst) {
    struct Named final : IDestructible {
        explicit Named(Callback<> note) : note(std::move(note)) {}
        void destructor() override { note(); }
        Callback<> note;
    };
    std::vector<Ref<Object>> list = {make<Named>(f), make<Object>(), make<Named>(g)};
    // Release follows insertion order backwards, so k goes before h; by key it would be h first.
    OrderedMap<int, Ref<Named>> map = {{2, make<Named>(h)}, {1, make<Named>(k)}};
    DestructUtils::destroyList(list);
    DestructUtils::destroyList(map);
    EXPECT_EQ(calls, "gfkh");
    EXPECT_TRUE(list.empty() && map.empty());
}

}  // namespace
}  // namespace kernel
