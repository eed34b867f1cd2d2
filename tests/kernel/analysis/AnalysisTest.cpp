/*
 * Follows analytics events from Dudiz::hook() to the reports of the desktop service, and checks at
 * compile time which events and calls are accepted. Until a hook is installed, what is committed
 * is buffered; install() puts a hook in place, and reports() turns what the service received into
 * one line per report. The concepts after the tests try out expressions, and the static_asserts
 * fix which must compile and which must not.
 */
#include "kernel/analysis/AnalysisHook.h"
#include "kernel/analysis/Dudiz.h"
#include "kernel/analysis/hooks.h"
#include "kernel/log/Logger.h"
#include "kernel/trellisk.h"
#include "platform/native/desktop/desktop.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using testing::ElementsAre;

class AnalysisTest : public support::KernelFixture {
protected:
    template <class Hook>
    static void install() {
        Dudiz::screwHook(trellisk::ACCESS, *make<Hook>());
    }

    static std::vector<std::string> reports() {
        std::vector<std::string> lines;
        for (const auto& report : native::desktop().analytics->reports()) {
            lines.push_back(report.has("event") ? report["event"].text() + report["parameters"].dump()
                                                : "screen " + report["screen"].text());
        }
        return lines;
    }
};

TEST_F(AnalysisTest, EarlyEventsAreSentFirstAndScreensAfterThem) {
    // Asked for first but reported after the two buffered events, as screens wait for them; the
    // popup's own name is not reported.
    Dudiz::hook().popup("home", "ChestPopup");
    Dudiz::hook().commit(Dudiz::AppStart{.id = 1, .step = "logo", .completed = false});
    Dudiz::hook().commitImpl(analytics::Filled::MonsterInCombat, Dudiz::params("Sproutle"));
    // Set after the commit and still reported, because the buffer keeps this very object instead
    // of a snapshot: the report reads hpMax 9.
    Dudiz::params("Sproutle").set("hpMax", 9);
    install<AnalysisHook>();
    Dudiz::hook().commit(Dudiz::GameServices{.status = "true"});

    EXPECT_THAT(reports(),
                ElementsAre(R"(appStart{"id":1,"step":"logo","completed":false})", R"(monsterInCombat{"hpMax":9})",
                            "screen home", R"(gameServices{"status":"true"})"));
}

TEST_F(AnalysisTest, AValueLeftOutLeavesNothingOfAnEarlierCommit) {
    install<AnalysisHook>();
    const auto start = [](std::optional<analytics::Number> stars) {
        Dudiz::CombatStart event{
            .id = "s_1_1_2", .kind = "stage", .type = "pve", .userMonsters = 3, .opponentMonsters = 2};
        // The second call passes nothing here, and its report must lack stars rather than repeat
        // the earlier 2.
        event.stars = stars;
        Dudiz::hook().commit(event);
    };
    start(2);
    start(std::nullopt);
    Dudiz::hook().commit(Dudiz::MonsterHeal{.monsterSku = "Sproutle",
                                            .monsterLevel = 4,
                                            .hpReceived = 5,
                                            .hpTotal = 9,
                                            .hpMax = 9,
                                            .itemId = "medipack",
                                            .itemsLeft = 1});
    // Pays with currency where the first heal used an item, so itemId and itemsLeft must be gone.
    // A premiumSpent of 0 is a value and is sent; only an unset one is left out.
    Dudiz::hook().commit(Dudiz::MonsterHeal{.monsterSku = "Sproutle",
                                            .monsterLevel = 4,
                                            .hpReceived = 9,
                                            .hpTotal = 9,
                                            .hpMax = 9,
                                            .freeSpent = 20,
                                            .freeLeft = 80,
                                            .premiumSpent = 0,
                                            .premiumLeft = 5});

    EXPECT_THAT(
        reports(),
        ElementsAre(
            R"(combatStart{"id":"s_1_1_2","kind":"stage","type":"pve","userMonsters":3,"opponentMonsters":2,"stars":2})",
            R"(combatStart{"id":"s_1_1_2","kind":"stage","type":"pve","userMonsters":3,"opponentMonsters":2})",
            R"(monsterHeal{"monsterSku":"Sproutle","monsterLevel":4,"hpReceived":5,"hpTotal":9,"hpMax":9,"itemId":"medipack","itemsLeft":1})",
            R"(monsterHeal{"monsterSku":"Sproutle","monsterLevel":4,"hpReceived":9,"hpTotal":9,"hpMax":9,"freeSpent":20,"freeLeft":80,"premiumSpent":0,"premiumLeft":5})"));
}

TEST_F(AnalysisTest, BlackListedEventsAreDropped) {
    writePackageFile("data/xml/analysis.xml", R"(<analysis><avoid event="skip"/><avoid event="popup"/></analysis>)");
    install<AnalysisHook>();
    Dudiz::hook().commit(Dudiz::Skip{
        .kind = "stage", .id = "s_1_1_2", .priceAmount = 5, .priceCurrency = "free", .priceCurrencyLeft = 0});
    Dudiz::hook().popup("home", "ChestPopup");
    Dudiz::hook().commit(Dudiz::Story{.id = "Intro", .step = 2, .completed = false});
    Dudiz::hook().commit(
        Dudiz::Resource{.kind = "fi", .sku = "medipack", .amountReceived = 1, .amountTotal = 3, .source = "chest"});

    EXPECT_THAT(
        reports(),
        ElementsAre(R"(story{"id":"Intro","step":2,"completed":false})",
                    R"(resource{"kind":"fi","sku":"medipack","amountReceived":1,"amountTotal":3,"source":"chest"})"));
    // The resource event is reported but does not enter the log, and the dropped ones reach
    // neither.
    EXPECT_THAT(Logger::history(), ElementsAre(R"(story{"id":"Intro","step":2,"completed":false})"));
}

TEST_F(AnalysisTest, WithoutAServiceTheBufferIsLost) {
    Dudiz::hook().commit(Dudiz::AppStart{.id = 1, .step = "constructed", .completed = false});
    // Stump takes over the buffer without reporting it, so nothing is left for the hook installed
    // next.
    install<Stump>();
    install<AnalysisHook>();
    EXPECT_TRUE(reports().empty());
}

// An event can only be written with each value named, in its place and of its kind. These are checked as the test is
// compiled: each spelling below differs from the accepted one in one respect only, so none is refused for another.
template <class Event>
concept Accepted = requires {
    Event{.id = 12, .step = "sign in", .completed = false};
};
// Event has to be a template parameter even though AppStart is the one type tried: outside a
// template an ill-formed expression would stop compilation instead of making the concept false.
template <class Event>
concept ByPosition = requires {
    Event{12, "sign in", false};
};
template <class Event>
concept OutOfOrder = requires {
    Event{.step = "sign in", .id = 12, .completed = false};
};
// An aggregate fills an omitted member from empty braces, so the refusal has to come from the type
// of completed, which cannot be made from nothing.
template <class Event>
concept ValueLeftOut = requires {
    Event{.id = 12, .step = "sign in"};
};
template <class Event>
concept TextForNumber = requires {
    Event{.id = "sign in", .step = "sign in", .completed = false};
};
// C++ turns a bool into a number silently, so the number type itself has to refuse it.
template <class Event>
concept FlagForNumber = requires {
    Event{.id = true, .step = "sign in", .completed = false};
};
template <class Event>
concept NumberForText = requires {
    Event{.id = 12, .step = 12, .completed = false};
};
// Unlike 12 above, a literal 0 is also a null pointer constant and would fit a plain const char*.
template <class Event>
concept ZeroForText = requires {
    Event{.id = 12, .step = 0, .completed = false};
};
// The constant 0 fits a plain bool without narrowing, so braces alone would not refuse it.
template <class Event>
concept NumberForFlag = requires {
    Event{.id = 12, .step = "sign in", .completed = 0};
};

// Guards the refusals below: if AppStart changed so that even this spelling failed, they could
// hold without proving anything.
static_assert(Accepted<Dudiz::AppStart>);
static_assert(!ByPosition<Dudiz::AppStart>);
static_assert(!OutOfOrder<Dudiz::AppStart>);
static_assert(!ValueLeftOut<Dudiz::AppStart>);
static_assert(!TextForNumber<Dudiz::AppStart>);
static_assert(!FlagForNumber<Dudiz::AppStart>);
static_assert(!NumberForText<Dudiz::AppStart>);
static_assert(!ZeroForText<Dudiz::AppStart>);
static_assert(!NumberForFlag<Dudiz::AppStart>);

// Each member of an event is one of its parameters, under the member's name: fields that leave one out, the optional
// one at the end (1) or another (2), make no event.
template <int Left>
struct Named {
    static constexpr auto NAME = "named";
    // A value given by position would meet this member first, not id; designators pass over it
    // thanks to its default.
    analytics::ByName byName{};
    analytics::Number id;
    analytics::Text step;
    std::optional<analytics::Flag> completed;
    auto fields() const {
        // The branches not taken are discarded, which lets the deduced return type be an array of
        // three for 0 and of two for 1 and 2.
        if constexpr (Left == 0)
            return std::array{ANALYTICS_FIELD(id), ANALYTICS_FIELD(step), ANALYTICS_FIELD(completed)};
        if constexpr (Left == 1) return std::array{ANALYTICS_FIELD(id), ANALYTICS_FIELD(step)};
        if constexpr (Left == 2) return std::array{ANALYTICS_FIELD(id), ANALYTICS_FIELD(completed)};
    }
};
static_assert(analytics::Event<Named<0>> && analytics::Event<Dudiz::MonsterHeal> && analytics::Event<Dudiz::Tutorial>);
static_assert(!analytics::Event<Named<1>> && !analytics::Event<Named<2>>);

// Nor can the hook be handed loose values under an event's name.
template <class Hook>
concept TakesLooseValues = requires(Hook& hook, const analytics::Fields& fields) {
    // A concept also turns false when the member exists but is not accessible from here, so either
    // way callers are kept out.
    hook.commitFields(Dudiz::APP_START, fields);
};
template <class Hook>
concept TakesAName = requires(Hook& hook) {
    hook.commit(Dudiz::APP_START);
};
// Only the two events that are filled by name over time are sent as a whole parameter object.
template <class Hook>
concept TakesAnyNameWithAnObject = requires(Hook& hook, const runtime::Json& parameters) {
    hook.commitImpl(Dudiz::APP_START, parameters);
};
// Shows that commitImpl does take such an object, so the refusal of APP_START comes from the name.
template <class Hook>
concept TakesAFilledEvent = requires(Hook& hook, const runtime::Json& parameters) {
    hook.commitImpl(analytics::Filled::CombatComplete, parameters);
};
template <class Hook>
concept TakesAnObjectUnderAnyName = requires(Hook& hook, const runtime::Json& parameters) {
    hook.commitParameters(Dudiz::APP_START, parameters);
};
static_assert(!TakesLooseValues<IAnalysis> && !TakesLooseValues<AnalysisHook>);
static_assert(!TakesAName<IAnalysis>);
static_assert(TakesAFilledEvent<IAnalysis> && !TakesAnyNameWithAnObject<IAnalysis>);
static_assert(!TakesAnObjectUnderAnyName<IAnalysis> && !TakesAnObjectUnderAnyName<AnalysisHook>);

}  // namespace
}  // namespace kernel
