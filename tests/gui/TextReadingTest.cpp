#include "gui/components/core/Popup.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "kernel/combat/BattleLog.h"
#include "kernel/combatEffects/battleLines.h"
#include "kernel/resources/ResourceManager.h"
#include "platform/controls/Label.h"
#include "platform/controls/LayoutGroup.h"
#include "platform/core/numbers.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/TextReading.h"
#include "support/gui/builtContent.h"

namespace gui {
namespace {

using controls::Label;
using kernel::localized;
using support::Filler;
using support::TextSource;

class TextReadingTest : public support::GuiFixture {
protected:
    TextReadingTest() {
        addTexts("read",
                 "hello=Hello, {0}!\nname=Gloomoth\nskills=Skills\nturns_1=Next turn\nturns_X={0} turns\n"
                 "long=A text far too long to stand on one line of its block\ncomeBack=Come back in {0}!\n"
                 "notice=Out of room<br>Free some room on the device and try again.\ntitle=Shop\nminutes={0} min");
        root = stage->add<controls::LayoutGroup>();
        root->setName("screen");
        root->setSize(stage->stageWidth(), stage->stageHeight());
    }

    Ref<Label> label(const std::string& text, double x, double y) {
        auto made = root->add<Label>();
        made->setText(text);
        made->setPosition(x, y);
        return made;
    }

    struct Expected {
        std::string shown;
        TextSource source;
        std::string key;
        std::vector<Filler> fillers = {};
        std::vector<Filler> pieces = {};
    };

    static void expectRead(const std::vector<support::ReadText>& read, const std::vector<Expected>& expected) {
        ASSERT_EQ(read.size(), expected.size()) << "read: " << [&read] {
            std::string all;
            for (const auto& text : read) all += "\n  " + text.shown;
            return all;
        }();
        for (std::size_t i = 0; i < read.size(); ++i) {
            SCOPED_TRACE(expected[i].shown);
            EXPECT_EQ(read[i].shown, expected[i].shown);
            EXPECT_EQ(read[i].source, expected[i].source) << nameOf(read[i].source);
            EXPECT_EQ(read[i].key, expected[i].key);
            EXPECT_EQ(read[i].fillers, expected[i].fillers);
            EXPECT_EQ(read[i].pieces, expected[i].pieces);
        }
    }

    Ref<controls::LayoutGroup> root;
};

// What a reader of a language checks is the text where it stands: which bundle text made it and with what, and which
// texts the code put together itself, as a unit glued to a number or a label joined to its value.
TEST_F(TextReadingTest, ReadsEachTextInReadingOrderWithItsKeyAndFillers) {
    const support::TextRecorder recorder;
    // Made out of reading order: a line's texts stand a little higher or lower than one another.
    label(controls::shortenedToFit(localized("read", "long"), {}, 60), 200, 70);
    label("45%", 200, 41);
    label(localized("read", "hello", {localized("read", "name")}), 10, 40);
    label("12", 200, 8);
    label(localized("read", "skills") + " : 4", 10, 10);
    label(kernel::localizedCount("read", "turns", 3, {3}), 10, 72);
    label(text::replaceAll(localized("read", "comeBack"), "{0}", localized("read", "minutes", {5})), 10, 100);
    label(text::split(localized("read", "notice"), "<br>").back(), 10, 130);
    auto block = root->add<MultiLineLabel>();
    block->setWidth(120);
    block->setText(localized("read", "long"));
    block->setPosition(10, 160);
    label(localized("read", "hello", {"nobody"}), 300, 220)->setVisible(false);
    settle();

    expectRead(recorder.read(*stage),
               {
                   {"Skills : 4", TextSource::Joined, "skills", {}, {{"Skills", "read", "skills"}}},
                   {"12", TextSource::Number, ""},
                   {"Hello, Gloomoth!", TextSource::Key, "hello", {{"Gloomoth", "read", "name"}}},
                   {"45%", TextSource::Code, ""},
                   {"3 turns", TextSource::Key, "turns_X", {{"3", "", ""}}},
                   {controls::shortenedToFit(localized("read", "long"), {}, 60), TextSource::Cut, "long"},
                   {"Come back in 5 min!", TextSource::FilledInCode, "comeBack", {{"5 min", "read", "minutes"}}},
                   {"Free some room on the device and try again.", TextSource::Part, "notice"},
                   {text::join(block->lines(), "\n"), TextSource::Key, "long"},
               });
    const support::ReadText counted = recorder.traced("3 turns");
    EXPECT_EQ(counted.stem, "turns");
    EXPECT_EQ(counted.counts, std::vector<double>{3});
    EXPECT_EQ(counted.bundle, "read");
}

// Where several keys made the very words shown, the control may show any of them: the latest is named and the others
// beside it. A text that only passes its filler on reads as the filler, and the filler's own key fills it.
TEST_F(TextReadingTest, CreditsEveryKeyThatMadeTheWordsShown) {
    addTexts("grades", "clock=Not bad\nfloating=Not bad\nwhole={0}\nkit=Rift Kit");
    const support::TextRecorder recorder;
    label(localized("grades", "clock"), 10, 10);
    label(localized("grades", "floating"), 10, 40);
    label(localized("grades", "whole", {localized("grades", "kit")}), 10, 70);
    settle();

    const std::vector<support::ReadText> read = recorder.read(*stage);
    expectRead(read, {{"Not bad", TextSource::Key, "floating"},
                      {"Not bad", TextSource::Key, "floating"},
                      {"Rift Kit", TextSource::Key, "whole", {{"Rift Kit", "grades", "kit"}}}});
    EXPECT_EQ(read[0].alike, (std::vector<Filler>{{"Not bad", "grades", "clock"}}));
    EXPECT_EQ(read[2].alike, (std::vector<Filler>{{"Rift Kit", "grades", "kit"}}));
    EXPECT_THAT(toJson(read[0]).dump(), testing::HasSubstr("clock"));
}

// A popup's texts come before those of the screen below it, which its frame hides where it lies over them.
TEST_F(TextReadingTest, ReadsThePopupOnTopFirstAndNothingUnderItsFrame) {
    const support::TextRecorder recorder;
    layers->interactionLayer().addChild(*root);
    label(localized("read", "skills"), 2, 2);
    label(localized("read", "name"), stage->stageWidth() / 2, stage->stageHeight() / 2);
    settle();
    auto popup = make<Popup>(localized("read", "title"));
    settle();

    const std::vector<support::ReadText> read = recorder.read(*stage);
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0].shown, "Shop");
    EXPECT_EQ(read[0].holder, "Popup");
    EXPECT_EQ(read[1].shown, "Skills");
    EXPECT_EQ(read[1].holder, "LayoutGroup");
    popup->remove();
    settle();
}

// A control's background is drawn beneath its children without being one of them; a bubble keeps its hint to tap on
// in it, and that hint is read with the bubble's own text, and not while the bubble hides it.
TEST_F(TextReadingTest, ReadsTheTextsOfAControlsBackground) {
    const support::TextRecorder recorder;
    addTexts("generic", "tutorialBubbleTabToContinue=Tap to continue.\ntutorialBubbleWaitForContinue=Please wait.");
    auto bubble = make<TellBubbleComponent>();
    bubble->setDescription(localized("read", "long"));
    bubble->setShowTouchHint(true);
    bubble->setWidth(300);
    layers->tutorialLayer().place(*bubble, {.top = 40, .left = 20});
    settle();
    const auto keys = [&recorder, this] {
        std::vector<std::string> read;
        for (const support::ReadText& text : recorder.read(*stage)) read.push_back(text.bundle + "/" + text.key);
        std::ranges::sort(read);
        return read;
    };
    EXPECT_EQ(keys(), (std::vector<std::string>{"generic/tutorialBubbleTabToContinue", "read/long"}));

    bubble->setShowTouchHint(false);
    settle();
    EXPECT_EQ(keys(), std::vector<std::string>{"read/long"});
}

// The battle log's lines for the player are read with their keys and fillers, on the side that each is about; those for
// a developer are not the player's to read.
TEST_F(TextReadingTest, ReadsTheBattleLogsLinesForThePlayer) {
    const support::TextRecorder recorder;
    support::BattleLogReader log(recorder);
    addTexts("battlelog", "dodges={0} dodges!\nsendsOut={0} sends out {1}!");
    const std::string name = localized("read", "name");
    kernel::battleLines::localized(kernel::BattleLog::OPPONENT, "sendsOut", {"Ria", name});
    kernel::battleLines::technical(kernel::BattleLog::PLAYER, "User selected skill bite");
    kernel::battleLines::localized(kernel::BattleLog::PLAYER, "dodges", {name});

    const std::vector<support::ReadText> read = log.take();
    expectRead(
        read,
        {{"Ria sends out Gloomoth!", TextSource::Key, "sendsOut", {{"Ria", "", ""}, {"Gloomoth", "read", "name"}}},
         {"Gloomoth dodges!", TextSource::Key, "dodges", {{"Gloomoth", "read", "name"}}}});
    EXPECT_EQ(read[0].bundle, "battlelog");
    EXPECT_EQ(read[0].path, "BattleLog > opponent");
    EXPECT_EQ(read[1].path, "BattleLog > player");
    EXPECT_TRUE(log.take().empty()) << "a line is taken once";
}

// The counted texts are read at the counts that pick each form, filled as a screen filled them. A text that one
// language writes in forms is counted in each, also where this one writes it alike for every count.
TEST_F(TextReadingTest, CountsEachCountedTextOfTheLanguageFilledAsAScreenFilledIt) {
    support::addBuiltTexts("pl_PL");
    kernel::ResourceManager::getInstance().setLocaleChain({"pl_PL", "en_US"});
    const auto stemOf = [](const runtime::Json& table, const std::string& stem, const std::string& bundle = "ui") {
        for (const runtime::Json& each : table.items()) {
            if (each["bundle"].text() == bundle && each["stem"].text() == stem) return each;
        }
        return runtime::Json();
    };
    const kernel::MadeText shown{"ui",
                                 "combatReward_trainingpoints",
                                 "combatReward_trainingpoints",
                                 {3},
                                 {"3", "Cindercub"},
                                 "Punkty treningu (Cindercub): 3"};

    const runtime::Json alone = stemOf(support::countedTexts("pl_PL", {}), "chargesLeft");
    EXPECT_EQ(alone["filled"].text(), "with the counts alone");
    const runtime::Json filled = stemOf(support::countedTexts("pl_PL", {shown}), "combatReward_trainingpoints");
    EXPECT_EQ(filled["filled"].text(), "as shown");
    ASSERT_EQ(filled["rows"].size(), std::size(support::COUNTS));
    const runtime::Json& at22 = filled["rows"][std::size(support::COUNTS) - 1];
    EXPECT_EQ(at22["counts"][0].number(), 22);
    EXPECT_EQ(at22["key"].text(), "combatReward_trainingpoints");
    EXPECT_THAT(at22["text"].text(), testing::AllOf(testing::HasSubstr("22"), testing::HasSubstr("Cindercub")));

    // A text that no screen made, whose caller fills more than its counts, is filled as the caller fills it, with
    // real content of the language: no placeholder is left raw, nor holds a count that is not one.
    const runtime::Json whole = support::countedTexts("pl_PL", {});
    kernel::ResourceManager& texts = kernel::ResourceManager::getInstance();
    const std::string clover = texts.getString("continent_1_1", "title_stage_1_1_2");
    const std::string thornback = texts.getString("monsters_monsters", "title_Thornback");
    const std::string sproutle = texts.getString("monsters_monsters", "title_Sproutle");
    const std::tuple<const char*, const char*, std::vector<std::string>> fillings[] = {
        {"callouts", "combatMonsterLockedByStars_x_x", {clover, thornback}},
        {"callouts", "enoughTrainingPoints", {sproutle}},
        {"callouts", "needTrainingPoints", {sproutle, "(0/22)"}},
        {"ui", "combatReward_trainingpoints", {sproutle}}};
    for (const auto& [bundle, stem, parts] : fillings) {
        const runtime::Json counted = stemOf(whole, stem, bundle);
        EXPECT_EQ(counted["filled"].text(), "as the game fills it") << stem;
        ASSERT_EQ(counted["rows"].size(), std::size(support::COUNTS)) << stem;
        const std::string at22 = counted["rows"][std::size(support::COUNTS) - 1]["text"].text();
        EXPECT_THAT(at22, testing::Not(testing::ContainsRegex("\\{[0-9]"))) << stem;
        EXPECT_THAT(at22, testing::HasSubstr("22")) << stem;
        for (const std::string& part : parts) EXPECT_THAT(at22, testing::HasSubstr(part)) << stem;
    }
    EXPECT_EQ(stemOf(whole, "combatMonsterLockedByStars_x_x", "callouts")["content"].size(), 2U);

    const runtime::Json charges = stemOf(support::countedTexts("pl_PL", {}), "chargesLeft");
    const std::pair<std::size_t, const char*> forms[] = {
        {0, "chargesLeft"}, {2, "chargesLeft_few"}, {5, "chargesLeft"}, {6, "chargesLeft_few"}};
    for (const auto& [row, key] : forms) EXPECT_EQ(charges["rows"][row]["key"].text(), key) << row;

    // A key whose last part only looks like a form names a thing by its id ("currency_1", the currency with id 1), or
    // one of the game's words ("experiencePoints_other"); each is read as the text that it is, counted where it has
    // forms of its own.
    const runtime::Json table = support::countedTexts("pl_PL", {});
    const std::pair<const char*, const char*> lookAlikes[] = {{"callouts", "currency"},
                                                              {"ui", "needMoreCashTitle"},
                                                              {"ui", "wantMoreCashQuestion"},
                                                              {"ui", "experiencePoints"}};
    for (const auto& [bundle, stem] : lookAlikes) EXPECT_TRUE(stemOf(table, stem, bundle).isNull()) << stem;
    const runtime::Json gems = stemOf(table, "currency_1", "callouts");
    ASSERT_EQ(gems["rows"].size(), std::size(support::COUNTS));
    for (const runtime::Json& row : gems["rows"].items()) {
        ASSERT_EQ(row["counts"].size(), 1U);
        EXPECT_FALSE(row["text"].text().empty()) << row.dump();
    }
    EXPECT_EQ(gems["rows"][1]["key"].text(), "currency_1_one");
}

TEST_F(TextReadingTest, CountedTextsReadTheShownTextsOfARecorderThatGoesOnRecording) {
    // The sweeps hand over their recorder's list while it still listens, and each count read adds a text to it. With
    // every counted text shown once and the list full to its capacity, the first count read makes the list move.
    support::addBuiltTexts("tr_TR");
    kernel::ResourceManager& texts = kernel::ResourceManager::getInstance();
    texts.setLocaleChain({"tr_TR", "en_US"});
    support::TextRecorder recorder;
    const runtime::Json alone = support::countedTexts("tr_TR", {});
    for (const runtime::Json& stem : alone.items()) {
        std::vector<double> counts;
        std::vector<std::string> values;
        for (const runtime::Json& count : stem["rows"][0]["counts"].items()) {
            counts.push_back(count.number() + 3);
            values.push_back(numbers::toText(count.number() + 3));
        }
        texts.getCountedString(stem["bundle"].text(), stem["stem"].text(), counts, kernel::TextParameters(values));
    }
    for (int padding = 0; recorder.made().size() < recorder.made().capacity(); ++padding)
        texts.getCountedString("ui", "cumulativeLogins", {40}, kernel::TextParameters{"pad", padding});
    const std::vector<kernel::MadeText> shown(recorder.made().begin(), recorder.made().end());

    const runtime::Json fromTheRecorder = support::countedTexts("tr_TR", recorder.made());
    const runtime::Json fromACopy = support::countedTexts("tr_TR", shown);
    ASSERT_EQ(fromTheRecorder.size(), fromACopy.size());
    for (std::size_t i = 0; i < fromACopy.size(); ++i) EXPECT_EQ(fromTheRecorder[i].dump(), fromACopy[i].dump());
}

}  // namespace
}  // namespace gui
