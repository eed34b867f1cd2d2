// The rules that the sample configuration must keep, lest the client hang or misbehave.

#include "devserver/state/GameConfig.h"
#include "engine/utils/Asset3DManager.h"
#include "interpreting/formula/Formula.h"
#include "kernel/combatEffects/conditions/Conditions.h"
#include "kernel/combatEffects/effectActions/EffectAction.h"
#include "kernel/combatEffects/formulas/Formula.h"
#include "kernel/combatEffects/manager/registries.h"
#include "kernel/combatEffects/trigger/Triggers.h"
#include "support/Fixture.h"
#include "support/folders.h"

using devserver::intOf;
using devserver::Xml;
using testing::AllOf;
using testing::AnyOf;
using testing::Ge;
using testing::Le;

namespace {

// LocationsFitTheScreensThatShowThem uses this number twice, to bound each monster team and to
// size the scene cache at compile time. Raising it to 4 would demand room for 2 + 2 * 4 = 10
// scenes.
constexpr size_t LARGEST_TEAM = 3;

/// Whether a rating subtracts twice at one level of brackets, as in "a - b - c", which the rules read from the right.
bool subtractsTwiceUnbracketed(std::string_view formula) {
    // One flag for each open bracket, telling whether that level has subtracted yet. The bottom
    // flag stands for the text outside brackets. In "(a - b) - c" the first minus marks the inner
    // level, which is dropped at ")", so the second minus is the first of the outer level.
    std::vector<bool> subtracted{false};
    // Starting as if after an opening bracket makes a leading minus a sign, so "-a - b" holds one
    // subtraction.
    char before = '(';
    for (const char c : formula) {
        // Spaces leave the previous character as it was, so the minus in "a * -b" is judged by the
        // "*" before it.
        if (c == ' ') continue;
        if (c == '(') subtracted.push_back(false);
        // The bottom flag stays even if the text closes more brackets than it opens, because
        // back() below needs an element.
        if (c == ')' && subtracted.size() > 1) subtracted.pop_back();
        // A minus subtracts when it follows the end of an operand: a letter, digit, underscore,
        // closing bracket or dot. The cast is needed because isalnum is undefined for negative
        // character values.
        const bool binary =
            std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == ')' || before == '.';
        if (c == '-' && binary) {
            if (subtracted.back()) return true;
            // The flag lasts until its bracket closes, so "a - b + c - d" is reported as well,
            // although an addition stands between the two.
            subtracted.back() = true;
        }
        before = c;
    }
    return false;
}

// Googletest builds a new fixture object for each test, so the configuration is read again every
// time and no test sees what another did. The helpers use non-fatal expectations, so one run
// reports as many broken references as it finds.
class ConfigurationTest : public support::Fixture {
protected:
    // Looks up each file of one folder, without its subfolders, by "folder/stem". The order is the
    // file system's, so callers must not depend on it. A folder that doesn't exist throws.
    std::vector<Xml> filesIn(const std::string& folder) const {
        std::vector<Xml> roots;
        for (const auto& file : std::filesystem::directory_iterator(xmlFolder / folder))
            roots.push_back(config[folder + "/" + file.path().stem().string()]);
        return roots;
    }

    // Goes from the universe to each continent's own file and picks its children by their having
    // teams, not by their element name. Stages are one kind among the results, so rules for stages
    // alone must check the name.
    std::vector<Xml> locations() const {
        std::vector<Xml> all;
        for (const Xml& continent : config["universe"].descendants("continent")) {
            for (const Xml& child : config["continent_" + continent.attribute("id")].children()) {
                if (child.child("teams")) all.push_back(child);
            }
        }
        return all;
    }

    void expectFile(const std::string& folder, const std::string& id) const {
        EXPECT_TRUE(config[folder + "/" + id]) << folder << "/" << id;
    }

    // An empty id and the id "empty" both pass without a file; any other id must name one.
    void expectImpact(const std::string& id) const {
        if (!id.empty() && id != "empty") expectFile("impacts", id);
    }

    // Both spellings of the functional item lead to the same folder. A type that isn't listed
    // here, such as "bundle", passes unchecked.
    void expectGoods(const std::string& type, const std::string& id) const {
        if (type == "monster") expectFile("monsters", id);
        if (type == "functionalItem" || type == "functionalitem") expectFile("functionalitems", id);
        if (type == "currency") EXPECT_THAT(id, AnyOf("free", "premium", "pvp"));
    }

    // Follows spawnImpact from impact to impact until one has no effects or the depth runs out.
    // Two impacts that spawn each other climb to depth 9 and are reported.
    bool spawnsWithoutEnd(const Xml& impact, int depth = 0) const {
        constexpr int DEEPEST_SENSIBLE = 8;
        // The depth is tested before the effects are searched, or a cycle would recurse until the
        // stack overflowed. Since each effect goes one level deeper, even one that spawns nothing,
        // an impact at depth 8 counts as endless as soon as it has an effect.
        return depth > DEEPEST_SENSIBLE || std::ranges::any_of(impact.descendants("effect"), [&](const Xml& effect) {
                   return spawnsWithoutEnd(config["impacts/" + effect.attribute("spawnImpact")], depth + 1);
               });
    }

    // Must stay declared above config: members are initialised in the order of their declaration,
    // and config is built from this path.
    const std::filesystem::path xmlFolder = support::buildFolder() + "/content/all/data/xml";
    const devserver::GameConfig config{xmlFolder};
};

// Needs no configuration, hence a plain TEST without the fixture. The cases that expect false
// cover brackets on either side, a minus as a sign at the start or after an operator, and a
// bracket that closes before the next subtraction.
TEST(RatingBrackets, OnlyASecondSubtractionAtTheSameLevelCounts) {
    for (const auto& [formula, twice] :
         std::initializer_list<std::pair<const char*, bool>>{{"a - b - c", true},
                                                             {"so_e-s_bdp-1", true},
                                                             {"(a - b) - c", false},
                                                             {"a - (b - c)", false},
                                                             {"-a - b", false},
                                                             {"a * -b - c", false},
                                                             {"(x < 0.4) - 0.5 + rand / 3", false}})
        EXPECT_EQ(subtractsTwiceUnbracketed(formula), twice) << formula;
}

TEST_F(ConfigurationTest, HasTheIdsThatTheClientNames) {
    for (const char* name : {"continent_1_1", "monstertalents/Evil_Talent", "accesses/all"})
        EXPECT_TRUE(config[name]) << name;
    for (const char* game : {"whackamole", "timing", "rapidclicking", "drawing"})
        EXPECT_TRUE(config["miniGames"].childWith("id", game));
    // The loop variable is a std::string because "MediPack_" + size must join two texts, and two
    // character pointers can't be added.
    for (const std::string size : {"Small", "Medium", "Large"}) expectFile("functionalitems", "MediPack_" + size);
    for (const std::string size : {"Small", "Medium", "Large", "Tutorial"}) {
        // Follows each item to its impact and compares the id of the first effect there, so the
        // order of the effects in that impact matters: "Convert_Small" has to come first.
        const Xml item = config["functionalitems/Convert_" + size];
        EXPECT_EQ(config["impacts/" + item.attribute("impact")].descendants("effect").at(0).attribute("id"),
                  "Convert_" + size);
    }
    EXPECT_TRUE(config.chestEntry("chests", "special", 1));
    // Counts children of whatever kind, so adding any element directly below the story's root
    // breaks this.
    EXPECT_EQ(config["stories/Intro"].children().size(), 7u);
    EXPECT_THAT(config["stories/Intro"].descendants("showOnlyIf"), testing::IsEmpty());
    EXPECT_TRUE(config["continent_1_1"].childWith("unlockLocation", "d_1_1_1"));
    EXPECT_LE(config["chamber"].children().size(), 4u);
    EXPECT_TRUE(config["universe"].childWith("id", "1"));
    EXPECT_TRUE(config.location("1_1_1"));
    for (const Xml& continent : config["universe"].descendants("continent")) {
        for (const Xml& spot : config["continent_" + continent.attribute("id")].children("spot"))
            EXPECT_THAT(spot.attribute("resource"), AnyOf("premium", "free")) << continent.attribute("id");
    }
    // The loop above also passes when a continent has no spots at all, so the first continent must
    // show one child for each resource.
    for (const char* resource : {"premium", "free"})
        EXPECT_TRUE(config["continent_1_1"].childWith("resource", resource)) << resource;
}

TEST_F(ConfigurationTest, BonusDaysFollowOneAnotherAndTheShopSortsAndTagsAsTheScreenExpects) {
    int day = 0;
    // The days must count up from 1 in the order of the file: 1, 2, 3 passes, while 1, 3 or 2, 1
    // fails.
    for (const Xml& bonus : config["dailyBonus"].child("consecutive").children()) EXPECT_EQ(intOf(bonus, "day"), ++day);
    // Fails when the list is empty, which the loop alone would let pass.
    EXPECT_GT(day, 0);

    // Collects the lengths of the sort keys over both lists together. Compared as texts, "10"
    // comes before "9", so numbers sort rightly only at equal width, as "09" and "10". A product
    // with an empty key adds the width 0 and fails the check too.
    std::set<size_t> widths;
    for (const char* list : {"shop/products", "shop/notforsale"}) {
        for (const Xml& product : config[list].children()) {
            EXPECT_THAT(product.attribute("type"), AnyOf("bundle", "functionalitem", "currency", "monster"))
                << product.attribute("sku");
            widths.insert(product.attribute("sort").size());
        }
    }
    EXPECT_EQ(widths.size(), 1u) << "sort keys are compared as texts";
}

TEST_F(ConfigurationTest, AChestsItemsAndItsMonstersEachAddUpToAtMostCertainty) {
    // The chest's preview shows the sum of its items' chances, and that of its monsters', as one chance each.
    for (const Xml& chest : config["chests"].children()) {
        // One sum for each reward type, in percent: items of 60 and 40 beside monsters of 30 pass,
        // since 100 and 30 are judged apart.
        std::map<std::string, double> sums;
        for (const Xml& reward : chest.children("reward")) {
            // Rewards without a chance stay out of the sum; std::stod would throw on an empty
            // text.
            if (!reward.attribute("chance").empty())
                sums[reward.attribute("type")] += std::stod(reward.attribute("chance"));
        }
        for (const auto& [type, sum] : sums)
            EXPECT_LE(sum, 100) << type << " of the " << chest.attribute("rarity") << " chest "
                                << chest.attribute("level");
    }
}

TEST_F(ConfigurationTest, EveryMonsterHasAModelAndAnAttackReadyAtEveryLevel) {
    for (const Xml& monster : config["monsters/monsters"].children()) {
        const std::string sku = monster.attribute("id");
        // Holds in both directions: a boss's id must start with "b" or "B", and no other monster's
        // may.
        EXPECT_EQ(std::tolower(sku.front()) == 'b', monster.attribute("type") == "boss") << sku;
        EXPECT_EQ(sku.find('_'), std::string::npos) << "A monster's id ends in \"_\" and its sku: " << sku;
        EXPECT_TRUE(std::filesystem::exists(xmlFolder / "../mk/monsters_new" / (sku + ".mk"))) << sku;

        const std::vector<Xml> skills = config.accesses(sku, "monsterskill");
        // Replays the learning of skills one by one. The failure message takes the level from the
        // last skill known, so the list is read as sorted by level. A monster without skills
        // passes, as the loop never runs.
        for (size_t known = 1; known <= skills.size(); ++known) {
            // The latest four of the skills known so far: with six known, these are the third to
            // the sixth. The span points into skills, which must outlive it.
            const auto equipped = std::span(skills).first(known).last(std::min<size_t>(known, 4));
            EXPECT_TRUE(std::ranges::any_of(equipped,
                                            [&](const Xml& access) {
                                                // One skill has to meet all three conditions by
                                                // itself. With cooldown 2 or a positive maxcharges
                                                // it doesn't count, however much damage it does.
                                                const Xml skill = config["monsterskills/" + access.attribute("id")];
                                                return intOf(skill, "damage") > 0 && intOf(skill, "cooldown") <= 1 &&
                                                       intOf(skill, "maxcharges") <= 0;
                                            }))
                << sku << " at level " << equipped.back().attribute("minLevel");
        }
    }
}

TEST_F(ConfigurationTest, LocationsFitTheScreensThatShowThem) {
    // A fight shows its arena, the projectiles and two teams at once. Were they more than the scene cache holds, the
    // fight's own loads would push some of them out before they are shown.
    static_assert(2 + 2 * LARGEST_TEAM <= engine::Asset3DManager::SCENE_CACHE_SIZE);
    for (const Xml& location : locations()) {
        // Adds the location's key to each failure below, since several of the expectations don't
        // name it.
        SCOPED_TRACE(devserver::GameConfig::keyOf(location));
        EXPECT_TRUE(config.chestEntry("chests", location.child("rewards").attribute("chest"), 1));

        // Element name and id make the file name, so the stage with the id 1_1_1 needs
        // "stage_1_1_1.mk".
        const std::string arena = location.name() + "_" + location.attribute("id") + ".mk";
        EXPECT_TRUE(std::filesystem::exists(xmlFolder / "../mk/worlds" / arena));

        std::set<std::string> kinds;
        for (const Xml& team : location.descendants("monsterTeam")) {
            EXPECT_THAT(team.children().size(), AllOf(Ge(1u), Le(LARGEST_TEAM)));
            // A monster may appear once in a team, as insert reports false for a repeat, but it
            // may come back in another team of the same location.
            std::set<std::string> members;
            for (const Xml& monster : team.children()) EXPECT_TRUE(members.insert(monster.attribute("id")).second);
            kinds.merge(members);
        }
        // Counts different monsters over all teams of the location: {a, b, c} and {c, d} make four
        // and pass, and a fifth kind fails.
        EXPECT_THAT(kinds.size(), AllOf(Ge(1u), Le(4u)));
        for (const std::string& sku : kinds) expectFile("monsters", sku);

        if (location.name() != "stage") continue;
        EXPECT_EQ(location.child("stars").children().size(), 3u);
        // Stars run from 0 to 3 here though the "stars" element has three children, so a stage
        // needs four entries, each with exactly one child.
        for (const char* star : {"0", "1", "2", "3"})
            EXPECT_EQ(location.child("teams").childWith("star", star).children().size(), 1u);
    }
}

TEST_F(ConfigurationTest, EquipmentAndGoodsResolve) {
    for (const Xml& list : filesIn("accesses")) {
        // The folder is the access type with an "s" added: "monsterskill" is looked up in
        // "monsterskills". A new type needs a folder named that way.
        for (const Xml& access : list.children()) expectFile(access.attribute("type") + "s", access.attribute("id"));
    }
    for (const char* folder : {"monsterskills", "monstertalents", "monsteritems", "functionalitems"}) {
        for (const Xml& piece : filesIn(folder)) {
            expectImpact(piece.attribute("impact"));
            for (const Xml& mastery : piece.descendants("mastery")) expectImpact(mastery.attribute("impact"));
        }
    }
    for (const char* name : {"chests", "dailyBonus", "achievements", "newPlayer", "tutorials/tutorials"}) {
        for (const Xml& reward : config[name].descendants("reward"))
            expectGoods(reward.attribute("type"), reward.attribute("subtype"));
    }
    for (const Xml& product : filesIn("shop")) {
        for (const Xml& item : product.children("item")) expectGoods(item.attribute("type"), item.attribute("id"));
    }
    for (const std::string kind : {"stories", "tutorials"}) {
        // The list of each kind is named after its folder, as in "stories/stories", and its
        // entries name the files beside it.
        for (const Xml& entry : config[kind + "/" + kind].children()) expectFile(kind, entry.attribute("id"));
    }
}

TEST_F(ConfigurationTest, EffectsHaveASingleTargetAndAnEnd) {
    for (const Xml& impact : filesIn("impacts")) {
        SCOPED_TRACE(impact.toString());
        EXPECT_FALSE(spawnsWithoutEnd(impact));
        for (const Xml& effect : impact.descendants("effect")) {
            expectImpact(effect.attribute("spawnImpact"));
            // The target is an attribute of the element around the effect, not of the effect
            // itself.
            EXPECT_THAT(effect.parent().attribute("value"), AnyOf("TARGET_SELF_SINGLE", "TARGET_OTHER_SINGLE"));
            EXPECT_TRUE(effect.attribute("type") == "direct" || effect.child("continuous"));
            // spawnsWithoutEnd follows the chain of impacts and doesn't look at trigger counts, so
            // a negative count together with a spawned impact is ruled out here. Either of them
            // alone passes.
            EXPECT_FALSE(intOf(effect.child("trigger"), "count") < 0 && effect.hasAttribute("spawnImpact"));
        }
    }
    for (const char* folder : {"monsterskills", "functionalitems"}) {
        for (const Xml& piece : filesIn(folder)) {
            // The piece's own precondition and the "attr" of each param below it go through the
            // same check. Empty ones pass, and the prefixes match with whatever follows them.
            std::vector<std::string> preconditions{piece.attribute("precondition")};
            for (const Xml& param : piece.descendants("param")) preconditions.push_back(param.attribute("attr"));
            for (const std::string& precondition : preconditions) {
                EXPECT_FALSE(precondition.starts_with("selfDebuff") || precondition.starts_with("targetDebuff"))
                    << piece.attribute("id") << ": " << precondition;
            }
        }
    }
    // Stricter than the rule for impacts in general: the type "direct" isn't enough for a talent's
    // effect.
    for (const Xml& talent : filesIn("monstertalents")) {
        for (const Xml& effect : config["impacts/" + talent.attribute("impact")].descendants("effect"))
            EXPECT_TRUE(effect.child("continuous")) << talent.attribute("id");
    }
}

// Read from the right, 5 - 2 - 1 is 5 - (2 - 1) = 4 instead of 2. Ratings, achievements and
// influences are gathered into one list and held to the same rule; a formula without text passes.
TEST_F(ConfigurationTest, EveryFormulaBracketsASecondSubtraction) {
    std::vector<std::string> formulas;
    for (const Xml& skill : filesIn("monsterskills")) formulas.push_back(skill.child("combat").child("sorting").text());
    for (const Xml& formula : config["achievements"].descendants("formula")) formulas.push_back(formula.text());
    for (const Xml& impact : filesIn("impacts")) {
        for (const Xml& influence : impact.descendants("influencePercent")) formulas.push_back(influence.text());
    }
    for (const std::string& formula : formulas) EXPECT_FALSE(subtractsTwiceUnbracketed(formula)) << formula;
}

// The effect's callout shows the strength of a lasting change under "Impact"; without it the column stays blank.
TEST_F(ConfigurationTest, EveryLastingChangeOfAValueNamesTheImpactItShows) {
    for (const Xml& impact : filesIn("impacts")) {
        for (const Xml& effect : impact.descendants("effect")) {
            // Both elements must be present for the rule to apply, so an effect that lasts but has
            // no "formular" may leave influencePercent out.
            if (!effect.child("continuous") || !effect.child("formular")) continue;
            EXPECT_FALSE(effect.child("influencePercent").text().empty()) << effect.attribute("id");
        }
    }
}

TEST_F(ConfigurationTest, TheCombatRulesKnowEveryNameAndRating) {
    for (const Xml& impact : filesIn("impacts")) {
        SCOPED_TRACE(impact.toString());
        for (const Xml& rule : impact.descendants("formular"))
            EXPECT_TRUE(kernel::FormulaManager::getFormulaFactory(rule.attribute("name")));
        for (const Xml& rule : impact.descendants("condition"))
            EXPECT_TRUE(kernel::ConditionManager::createCondition(rule.attribute("type")));
        // The empty text and the 1 merely fill the parameters: what counts is that the type or
        // name yields an object at all.
        for (const Xml& rule : impact.descendants("trigger"))
            EXPECT_TRUE(kernel::TriggerManager::createTrigger(rule.attribute("type"), "", 1));
        for (const Xml& rule : impact.descendants("action"))
            EXPECT_TRUE(kernel::ActionManager::getEffectAction(rule.attribute("name"), 1));
    }

    // One fixed situation, given as "name=value" texts, in which every skill is rated. The bounds
    // of 0.5 and 1 are checked for these values alone, so a formula that leaves them in another
    // situation still passes.
    const interpreting::Formula::Variables firstRoundBadlyHurt{"so_e=0.5", "s_bdp=0.5", "m_hp=0.2", "g_r=0"};
    for (const Xml& skill : filesIn("monsterskills")) {
        const auto rating =
            make<interpreting::Formula>(skill.child("combat").child("sorting").text(), firstRoundBadlyHurt);
        EXPECT_THAT(rating->result(), AllOf(Ge(0.5), Le(1))) << skill.attribute("id");
    }
}

}  // namespace
