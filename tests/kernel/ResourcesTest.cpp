#include "kernel/resources/ResourceBundleLoader.h"
#include "kernel/resources/ResourceManager.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/assetService.h"

namespace kernel {
namespace {

class ResourcesTest : public support::KernelFixture {
protected:
    ResourcesTest() {
        support::startAssetService();
        resources.setLocales({"en_US", "de_DE", "fr_FR"});
        resources.setLocaleChain({"de_DE", "en_US"});
        resources.onChange.add(unowned([this] { ++changes; }));
    }

    void writeBundle(const std::string& locale, const std::string& name, const std::string& lines) {
        writePackageFile("data/locale/" + locale + "/" + name + ".properties", lines);
    }

    void load(const std::string& name) {
        bool loaded = false;
        ResourceBundleLoader::instance().enqueAndLoad(name, unowned([&] { loaded = true; }));
        ASSERT_TRUE(runUntil([&] { return loaded; }));
    }

    ResourceManager& resources = ResourceManager::getInstance();
    int changes = 0;
};

TEST(PropertiesTest, SplitsAtTheFirstSignAndTrimsNothing) {
    EXPECT_EQ(PropertiesResourceParser().parse("a=b=c\r\nx\n k = v \ntwice=1\ntwice=2"),
              (Properties{{"a", "b=c"}, {"x", ""}, {" k ", " v "}, {"twice", "2"}}));
}

TEST(PropertiesTest, PlaceholdersAreFilledOneAfterTheOther) {
    EXPECT_EQ(TextParameters({"{1}", "x", 5.0}).fill("{0} {1} {2} {2} {3}"), "x x 5 5 {3}");
}

TEST_F(ResourcesTest, ALookUpFallsAlongTheChainUnlessItNamesALocale) {
    writeBundle("de_DE", "stories/Intro", "hello=Hallo");
    writeBundle("en_US", "stories/Intro", "hello=Hello\npercent={0}%");
    load("stories/Intro");
    EXPECT_EQ(changes, 2);

    EXPECT_EQ(localized("stories_Intro", "hello"), "Hallo");
    EXPECT_EQ(localized("stories_Intro", "percent", {42}), "42%");
    EXPECT_EQ(resources.findString("stories_Intro", "percent", {}, "de_DE"), std::nullopt);
    EXPECT_EQ(log.records().back().message, "Property 'percent' not found in bundle 'stories_Intro'.");

    load("stories/Intro");
    resources.removeBundle("stories_Intro");
    resources.removeBundle("stories_Intro");
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(resources.hasProperty("stories_Intro", "hello"));
}

TEST_F(ResourcesTest, AnUnknownLocaleLeavesTheChainAsItWas) {
    EXPECT_THROW(resources.setLocaleChain({"en_US", "xx_XX"}), std::invalid_argument);
    EXPECT_EQ(resources.locale(), "de_DE");
    EXPECT_EQ(changes, 0);
}

TEST_F(ResourcesTest, ANewLanguageLoadsTheBundlesThatAreStillHeld) {
    for (const auto* name : {"ui", "battlelog"}) {
        writeBundle("de_DE", name, "");
        writeBundle("en_US", name, "yes=Yes");
        writeBundle("fr_FR", name, "yes=Oui");
        load(name);
    }
    EXPECT_FALSE(resources.getBundle("ui", "de_DE"));
    resources.removeBundle("battlelog");

    resources.setLocaleChain({"fr_FR", "en_US"});
    advance(1000);

    EXPECT_EQ(localized("ui", "yes"), "Oui");
    EXPECT_FALSE(resources.getBundle("battlelog"));
}

}  // namespace
}  // namespace kernel
