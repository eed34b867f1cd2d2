#include "kernel/resources/ResourceBundleLoader.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/quest/AchievementVO.h"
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

// Each language writes the forms that it needs. Polish has a form for 2 to 4 (and 22 to 24) and Lithuanian one for 21;
// German only the two that every bundle had before, which must keep meaning what they meant: "_1" for exactly one.
TEST_F(ResourcesTest, ACountPicksTheFormOfItsLanguageAndFallsBackToTheFormForAnyCount) {
    resources.setLocales({"en_US", "de_DE", "fr_FR", "pl_PL", "lt_LT"});
    writeBundle("en_US", "ui", "turns_1=next turn\nturns_X={0} turns\ncoins=You have {0} coins");
    writeBundle("de_DE", "ui", "turns_1=nächster Zug\nturns_X={0} Züge\ncoins=Du hast {0} Münzen");
    writeBundle("fr_FR", "ui", "turns_1=prochain tour\nturns_X={0} tours\nturns_one={0} tour");
    writeBundle("pl_PL", "ui",
                "turns_1=następna tura\nturns_X={0} tur\nturns_few={0} tury\ncoins=Masz {0} monet\n"
                "coins_one=Masz {0} monetę\ncoins_few=Masz {0} monety");
    writeBundle("lt_LT", "ui", "turns_1=kitas ėjimas\nturns_X={0} ėjimų\nturns_one={0} ėjimas\nturns_few={0} ėjimai");
    load("ui");

    struct Case {
        std::string locale;
        double count;
        std::string turns;
        std::string coins;
    };
    const Case cases[] = {
        {"en_US", 1, "next turn", "You have 1 coins"},
        {"en_US", 21, "21 turns", "You have 21 coins"},
        {"de_DE", 1, "nächster Zug", "Du hast 1 Münzen"},
        {"de_DE", 0, "0 Züge", "Du hast 0 Münzen"},
        {"de_DE", 2, "2 Züge", "Du hast 2 Münzen"},
        {"fr_FR", 1, "prochain tour", "You have 1 coins"},  // French has no such text: the fallback's, in English
        {"fr_FR", 0, "0 tour", "You have 0 coins"},
        {"fr_FR", 2, "2 tours", "You have 2 coins"},
        {"pl_PL", 1, "następna tura", "Masz 1 monetę"},
        {"pl_PL", 3, "3 tury", "Masz 3 monety"},
        {"pl_PL", 5, "5 tur", "Masz 5 monet"},
        {"pl_PL", 12, "12 tur", "Masz 12 monet"},
        {"pl_PL", 22, "22 tury", "Masz 22 monety"},
        {"pl_PL", 0, "0 tur", "Masz 0 monet"},
        {"pl_PL", 1.5, "1.5 tur", "Masz 1.5 monet"},  // "other" in Polish, which the bundle leaves to "_X"
        {"lt_LT", 1, "kitas ėjimas", "You have 1 coins"},
        {"lt_LT", 21, "21 ėjimas", "You have 21 coins"},
        {"lt_LT", 11, "11 ėjimų", "You have 11 coins"},
        {"lt_LT", 7, "7 ėjimai", "You have 7 coins"},
        {"lt_LT", 10, "10 ėjimų", "You have 10 coins"},
    };
    for (const Case& each : cases) {
        resources.setLocaleChain({each.locale, "en_US"});
        advance(1000);  // the language's bundle comes in
        EXPECT_EQ(localizedCount("ui", "turns", each.count, {each.count}), each.turns) << each.locale << each.count;
        EXPECT_EQ(localizedCount("ui", "coins", each.count, {each.count}), each.coins) << each.locale << each.count;
    }
    EXPECT_EQ(localizedCount("ui", "nothing", 1), "");
}

TEST_F(ResourcesTest, EachOfTwoCountsTakesItsOwnFormTheFirstFallingBackLast) {
    resources.setLocales({"en_US", "pl_PL"});
    writeBundle("en_US", "ui", "ready_X_X={0} and {1}");
    writeBundle("pl_PL", "ui",
                "ready_1_1=one, one\nready_1_X=one, {1}\nready_X_1={0}, one\nready_X_X={0}, {1}\n"
                "ready_few_X=few {0}, {1}\nready_X_few={0}, few {1}\nready_few_few=few {0}, few {1}");
    resources.setLocaleChain({"pl_PL", "en_US"});
    load("ui");

    const std::pair<std::vector<double>, std::string> cases[] = {
        {{1, 1}, "one, one"}, {{1, 3}, "one, 3"},       {{3, 1}, "few 3, 1"}, {{3, 5}, "few 3, 5"},
        {{5, 3}, "5, few 3"}, {{3, 4}, "few 3, few 4"}, {{5, 5}, "5, 5"},
    };
    for (const auto& [counts, text] : cases) {
        EXPECT_EQ(localizedCount("ui", "ready", counts, {counts[0], counts[1]}), text) << counts[0] << counts[1];
    }
}

// The texts read what a player reads on the screen: each text as it is made names its bundle, its key or its counted
// form, and the values that filled it, so that a text shown can be traced to where it came from.
TEST_F(ResourcesTest, EachTextMadeIsToldWithItsKeyAndWhatFilledIt) {
    resources.setLocales({"en_US", "pl_PL"});
    writeBundle("en_US", "ui", "hello=Hello, {0}!\nturns_X={0} turns for {1}");
    writeBundle("pl_PL", "ui", "hello=Cześć, {0}!\nturns_X={0} tur dla {1}\nturns_few={0} tury dla {1}");
    resources.setLocaleChain({"pl_PL", "en_US"});
    load("ui");
    std::vector<MadeText> made;
    const auto listener = unowned([&made](const MadeText& text) { made.push_back(text); });
    ResourceManager::onTextMade.add(listener);

    EXPECT_EQ(localized("ui", "hello", {"Ola"}), "Cześć, Ola!");
    EXPECT_EQ(localizedCount("ui", "turns", 3, {3, "Cindercub"}), "3 tury dla Cindercub");
    EXPECT_EQ(localized("ui", "missing"), "");
    EXPECT_FALSE(resources.hasProperty("ui", "turns"));
    ResourceManager::onTextMade.remove(listener);
    EXPECT_EQ(localized("ui", "hello", {"Ola"}), "Cześć, Ola!");

    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[0].bundle, "ui");
    EXPECT_EQ(made[0].key, "hello");
    EXPECT_EQ(made[0].stem, "");
    EXPECT_EQ(made[0].parameters, std::vector<std::string>{"Ola"});
    EXPECT_EQ(made[0].text, "Cześć, Ola!");
    EXPECT_EQ(made[1].key, "turns_few");
    EXPECT_EQ(made[1].stem, "turns");
    EXPECT_EQ(made[1].counts, std::vector<double>{3});
    EXPECT_EQ(made[1].parameters, (std::vector<std::string>{"3", "Cindercub"}));
    EXPECT_EQ(made[1].text, "3 tury dla Cindercub");
}

// "New!" stood on monsters, stages and skills alike, in one gender, though Polish writes "Nowy!" for a monster and
// "Nowa!" for a skill, and Greek "Νέα!" for a stage. A language writes a text for each kind whose words differ and
// leaves the others to the text without a kind; a language that writes that text alone keeps it for every kind, and
// one that writes nothing takes the fallback's, kinds and all.
TEST_F(ResourcesTest, ATextForAKindOfThingFallsBackToTheTextWithoutAKindOfItsOwnLanguage) {
    resources.setLocales({"en_US", "de_DE", "fr_FR", "pl_PL", "el_GR"});
    writeBundle("en_US", "ui", "new=New!\nnew.chest=New chest: {0}");
    writeBundle("de_DE", "ui", "new=Neu!");
    writeBundle("fr_FR", "ui", "other=Autre");
    writeBundle("pl_PL", "ui", "new=Nowy!\nnew.skill=Nowa!\nnew.mastery=Nowa!\nnew_skill=Umiejętność");
    writeBundle("el_GR", "ui", "new=Νέο!\nnew.stage=Νέα!\nnew.boss=Νέος!");
    load("ui");

    const struct {
        const char* locale;
        const char* kind;
        const char* text;
    } cases[] = {
        {"pl_PL", "skill", "Nowa!"}, {"pl_PL", "mastery", "Nowa!"},      {"pl_PL", "monster", "Nowy!"},
        {"pl_PL", "", "Nowy!"},      {"el_GR", "stage", "Νέα!"},         {"el_GR", "boss", "Νέος!"},
        {"el_GR", "skill", "Νέο!"},  {"de_DE", "chest", "Neu!"},         {"fr_FR", "chest", "New chest: 7"},
        {"fr_FR", "skill", "New!"},  {"en_US", "chest", "New chest: 7"},
    };
    for (const auto& row : cases) {
        resources.setLocaleChain({row.locale, "en_US"});
        advance(1000);  // the language's bundle comes in
        EXPECT_EQ(localizedFor("ui", "new", row.kind, {7}), row.text) << row.locale << " " << row.kind;
    }
    EXPECT_EQ(localizedFor("ui", "nothing", "skill"), "");
    EXPECT_EQ(log.records().back().message, "Property 'nothing' for 'skill' not found in bundle 'ui'.");

    // A text for one kind is told under its own key, as the bundle holds it.
    std::vector<MadeText> made;
    const auto listener = unowned([&made](const MadeText& text) { made.push_back(text); });
    ResourceManager::onTextMade.add(listener);
    resources.setLocaleChain({"pl_PL", "en_US"});
    localizedFor("ui", "new", "skill");
    ResourceManager::onTextMade.remove(listener);
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0].key, "new.skill");
    EXPECT_EQ(made[0].text, "Nowa!");
}

// An achievement's description was read without its forms, so Polish said "Zdobądź 24 gwiazdek" whatever the bundle
// wrote for 2 to 4: it takes the form of the number that it shows, after the achievement's formula.
TEST_F(ResourcesTest, AnAchievementsDescriptionTakesTheFormOfTheNumberItShows) {
    resources.setLocales({"en_US", "pl_PL"});
    writeBundle("en_US", "achievements", "title_stars=Stars\ndescription_stars=Earn {0} stars.\ntitle_wins=Wins");
    writeBundle("pl_PL", "achievements",
                "title_stars=Gwiazdy\ndescription_stars=Zdobądź {0} gwiazdek.\n"
                "description_stars_one=Zdobądź {0} gwiazdkę.\ndescription_stars_few=Zdobądź {0} gwiazdki.");
    resources.setLocaleChain({"pl_PL", "en_US"});
    load("achievements");

    const struct {
        int goal;
        const char* formula;
        const char* description;
    } cases[] = {{24, "", "Zdobądź 24 gwiazdki."},
                 {1, "", "Zdobądź 1 gwiazdkę."},
                 {25, "", "Zdobądź 25 gwiazdek."},
                 {10, "x*2+2", "Zdobądź 22 gwiazdki."}};
    for (const auto& row : cases) {
        const auto stars = make<AchievementVO>("stars", "count", "visible", true, 0, "stars");
        stars->thresholdConfig = {{1, row.goal}};
        stars->formula = row.formula;
        EXPECT_EQ(stars->description(), row.description) << row.goal << row.formula;
        EXPECT_EQ(stars->title(), "Gwiazdy");
    }
    const auto wins = make<AchievementVO>("wins", "count", "visible", true, 0, "wins");
    wins->thresholdConfig = {{1, 3}};
    EXPECT_EQ(wins->title(), "Wins");
    EXPECT_EQ(wins->description(), "");
}

}  // namespace
}  // namespace kernel
