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
    Dudiz::hook().popup("home", "ChestPopup");
    Dudiz::hook().commit(Dudiz::APP_START, {1, "logo", false, "surplus"});
    Dudiz::hook().commitImpl(Dudiz::MONSTER_HEAL, Dudiz::params("Sproutle"));
    Dudiz::params("Sproutle").set("hpMax", 9);
    install<AnalysisHook>();
    Dudiz::hook().commit(Dudiz::APP_START, {2});

    EXPECT_THAT(reports(), ElementsAre(R"(appStart{"id":1,"step":"logo","completed":false})",
                                       R"(monsterHeal{"hpMax":9})", "screen home", R"(appStart{"id":2})"));
}

TEST_F(AnalysisTest, BlackListedAndUnknownEventsAreDropped) {
    writePackageFile("data/xml/analysis.xml", R"(<analysis><avoid event="skip"/><avoid event="popup"/></analysis>)");
    install<AnalysisHook>();
    Dudiz::hook().commit(Dudiz::SKIP, {"stage"});
    Dudiz::hook().popup("home", "ChestPopup");
    Dudiz::hook().commit("nonsense", {});
    Dudiz::hook().commit(Dudiz::STORY, {"Intro"});
    Dudiz::hook().commit(Dudiz::RESOURCE, {"fi"});

    EXPECT_THAT(reports(), ElementsAre(R"(story{"id":"Intro"})", R"(resource{"kind":"fi"})"));
    EXPECT_THAT(Logger::history(), ElementsAre(R"(story{"id":"Intro"})"));
    EXPECT_THAT(traces, ElementsAre(testing::StartsWith("error at commit analysis event 'nonsense'")));
}

TEST_F(AnalysisTest, WithoutAServiceTheBufferIsLost) {
    Dudiz::hook().commit(Dudiz::APP_START, {1});
    install<Stump>();
    install<AnalysisHook>();
    EXPECT_TRUE(reports().empty());
}

}  // namespace
}  // namespace kernel
