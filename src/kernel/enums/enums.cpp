/*
 * Keeps the properties of the enumerations in constant tables and converts between members,
 * configuration texts and server numbers. A member's value is its row's index, so `memberNamed`
 * turns a text into a member by its place, and `rowOf` finds the properties by the value, falling
 * back to the first row for an unlisted one. Elements, rarities and floating texts go through
 * switches that stop the build when a member lacks its case or row. The remaining tables have no
 * such check, so their order must be kept in step with the enumerations by hand.
 */
#include "kernel/enums/enums.h"

#include <array>

#include "platform/core/core.h"

namespace kernel {
namespace {

// Every table here is indexed by the members' values.

constexpr std::string_view ELEMENTS[] = {"neutral", "fire", "earth", "water", "air"};
// The blank row holds the place of `UNTYPED`; without it "dragon" would be read as value 0.
constexpr std::string_view MONSTER_TYPES[] = {"", "dragon", "elemental", "temporary", "hidden", "boss"};
// The first row again only holds a place, here that of `GENERAL`, so that "fi" lands on 3,
// `FUNCTIONAL_ITEM`.
constexpr std::string_view SKILL_KINDS[] = {"", "type", "unique", "fi"};
// Must be in lower case, because `CurrencyE::configToEnum` lowers the text before it searches.
constexpr std::string_view CURRENCIES[] = {"free", "premium", "pvp", "external"};
// Follows the order of `TutorialStateTypeE::Member`. A row out of place still compiles but gives
// the wrong kind.
constexpr std::string_view TUTORIAL_STATES[] = {"monster", "person", "achievement", "stage",  "dungeon",
                                                "boss",    "combat", "inventory",   "chamber"};

// `sorting` is the order of worth, which the values do not give: `LEGENDARY` has the value 3 and
// sorts at 5, `EPIC` has 5 and sorts at 4, and `SPECIAL` sorts lowest at 0.
struct Rarity {
    std::string_view config;
    double modifier;
    const char* color;
    const char* letter;
    int sorting;

    // Lets `lists::indexOf` search the rows by configuration text, just as it searches the tables
    // of plain strings.
    bool operator==(std::string_view text) const { return config == text; }
};

// The build checks that each member has a row, not that it is the right one: two swapped rows
// would compile and exchange their properties.
constexpr Rarity RARITIES[] = {
    {"common", 1, "gre", "c", 1},       //
    {"uncommon", 1.25, "blu", "u", 2},  //
    {"rare", 1.5, "yel", "r", 3},       //
    {"legendary", 2, "ora", "l", 5},    //
    {"special", 1, "blk", "s", 0},      //
    {"epic", 1.75, "prp", "e", 4},
};

// Indexed by the server's number, not by the member's value: 3 is `EPIC` and 4 is `LEGENDARY`,
// whose own values are 5 and 3. No number here leads to `SPECIAL`.
constexpr RarityE RARITIES_BY_SERVER_NUMBER[] = {RarityE::COMMON, RarityE::UNCOMMON, RarityE::RARE, RarityE::EPIC,
                                                 RarityE::LEGENDARY};

// The defaults let most rows give just a colour and perhaps a setup name. `setup` stays empty for
// a text that animation trees do not name.
struct CombatInfo {
    CombatInfoTypeE member;
    const char* color;
    std::string_view setup = {};
    int blink = 1;
    bool removeOnClick = false;

    // An empty setup must match nothing; otherwise an empty search text would find
    // `ATTACK_EFFECTIVE`, the first row without one.
    bool operator==(std::string_view text) const { return !setup.empty() && setup == text; }
};

using Info = CombatInfoTypeE;

// A row that blinks twice but has no setup name writes `{}` in its place to reach the later
// fields.
constexpr CombatInfo COMBAT_INFOS[] = {
    {Info::CRITICAL_HIT, "white", "critical"},
    {Info::DODGE, "white", "dodge"},
    {Info::ATTACK_EFFECTIVE, "green"},
    {Info::ATTACK_INEFFECTIVE, "red"},
    {Info::CONFUSE, "grey", "confuse"},
    {Info::BURN, "red", "burn"},
    {Info::FROZEN, "blue", "frozen"},
    {Info::HEAL, "green", "heal"},
    {Info::MINI_GAME_RESULT_1, "red"},
    {Info::MINI_GAME_RESULT_2, "orange"},
    {Info::MINI_GAME_RESULT_3, "yellow"},
    {Info::MINI_GAME_RESULT_4, "yellow-green"},
    {Info::MINI_GAME_RESULT_5, "green"},
    {Info::CONVERT_MISSED_20, "red"},
    {Info::CONVERT_MISSED_50, "yellow"},
    {Info::CONVERT_MISSED_100, "green"},
    {Info::DISABLE, "grey", "disable"},
    {Info::TIMES_UP, "red", {}, 2},
    {Info::GO, "green", {}, 2, true},
    {Info::FLED, "red"},
    {Info::DAMAGE, "red", "damage"},
    {Info::FIRST_ATTACK_BY_USER, "white", {}, 2, true},
    {Info::FIRST_ATTACK_BY_RANDOM, "white", {}, 2, true},
    {Info::HYPOTHERMIA, "red", "hypothermia"},
    {Info::IMPALE, "red", "impale"},
    {Info::ELECTROCUTE, "red", "electrocute"},
    {Info::HERMORRHAGE, "red", "hermorrhage"},
    {Info::FIRST_ATTACK_BY_OPPONENT, "white", {}, 2, true},
    {Info::CONVERT_SUCCESS, "green", "convertSuccess"},
};

/// Whether each row stands at the place of its member's value, which is what `rowOf` reads.
template <class Table>
constexpr bool inOrderOfValue(const Table& table) {
    // Looks at the rows that exist, so a missing last row passes here; the assertion in `rowFor`
    // catches that one.
    for (int place = 0; place < static_cast<int>(std::size(table)); ++place) {
        if (table[place].member.value() != place) return false;
    }
    return true;
}
static_assert(inOrderOfValue(COMBAT_INFOS), "a floating text's row stands at its value");

/// The row of a value; an unlisted value takes the first.
template <class Table>
const auto& rowOf(const Table& table, int value) {
    // A value sent by the server may lie outside the table: in a table of five rows, both -1 and 7
    // give row 0.
    return table[value >= 0 && value < lists::count(table) ? value : 0];
}

/// The row of a member in a table indexed by the members' values, for the member's case in a switch below: the case
/// does not compile while the table has no row at the member's value.
template <const auto& table, auto member>
const auto& rowFor() {
    // Member and table are template arguments, which makes this a check at compile time. With 29
    // floating texts, a member of value 29 without a new row fails, as 29 < 29 is false.
    static_assert(member < std::size(table), "every member has its row in its table");
    return rowOf(table, member);
}

// The members of the elements, the rarities and the floating texts find their rows through a switch that names every
// member and has no default: a member added to its enumeration without its case here does not compile, in every build
// and not only where warnings are errors, nor does a case whose member has no row.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

const std::string_view& rowOf(ElementE element) {
    // The cast back to the nested enumeration is what lets the compiler see a missing case; on the
    // plain `int` of `value()` it could not.
    switch (ElementE::Member(element.value())) {
        case ElementE::NEUTRAL: return rowFor<ELEMENTS, ElementE::NEUTRAL>();
        case ElementE::FIRE: return rowFor<ELEMENTS, ElementE::FIRE>();
        case ElementE::EARTH: return rowFor<ELEMENTS, ElementE::EARTH>();
        case ElementE::WATER: return rowFor<ELEMENTS, ElementE::WATER>();
        case ElementE::AIR: return rowFor<ELEMENTS, ElementE::AIR>();
    }
    // Reached by a value outside the enumeration, which is then treated as `NEUTRAL`. A `default`
    // inside the switch would do the same but silence the check for missing cases.
    return ELEMENTS[0];
}

const Rarity& rowOf(RarityE rarity) {
    // Works as for the elements. An unlisted value leaves the switch and takes the properties of
    // `COMMON`.
    switch (RarityE::Member(rarity.value())) {
        case RarityE::COMMON: return rowFor<RARITIES, RarityE::COMMON>();
        case RarityE::UNCOMMON: return rowFor<RARITIES, RarityE::UNCOMMON>();
        case RarityE::RARE: return rowFor<RARITIES, RarityE::RARE>();
        case RarityE::LEGENDARY: return rowFor<RARITIES, RarityE::LEGENDARY>();
        case RarityE::SPECIAL: return rowFor<RARITIES, RarityE::SPECIAL>();
        case RarityE::EPIC: return rowFor<RARITIES, RarityE::EPIC>();
    }
    return RARITIES[0];
}

const CombatInfo& rowOf(CombatInfoTypeE info) {
    // A new floating text needs its case here as well as its row. An unlisted value ends up with
    // the row of `CRITICAL_HIT`.
    switch (Info::Member(info.value())) {
        case Info::CRITICAL_HIT: return rowFor<COMBAT_INFOS, Info::CRITICAL_HIT>();
        case Info::DODGE: return rowFor<COMBAT_INFOS, Info::DODGE>();
        case Info::ATTACK_EFFECTIVE: return rowFor<COMBAT_INFOS, Info::ATTACK_EFFECTIVE>();
        case Info::ATTACK_INEFFECTIVE: return rowFor<COMBAT_INFOS, Info::ATTACK_INEFFECTIVE>();
        case Info::CONFUSE: return rowFor<COMBAT_INFOS, Info::CONFUSE>();
        case Info::BURN: return rowFor<COMBAT_INFOS, Info::BURN>();
        case Info::FROZEN: return rowFor<COMBAT_INFOS, Info::FROZEN>();
        case Info::HEAL: return rowFor<COMBAT_INFOS, Info::HEAL>();
        case Info::MINI_GAME_RESULT_1: return rowFor<COMBAT_INFOS, Info::MINI_GAME_RESULT_1>();
        case Info::MINI_GAME_RESULT_2: return rowFor<COMBAT_INFOS, Info::MINI_GAME_RESULT_2>();
        case Info::MINI_GAME_RESULT_3: return rowFor<COMBAT_INFOS, Info::MINI_GAME_RESULT_3>();
        case Info::MINI_GAME_RESULT_4: return rowFor<COMBAT_INFOS, Info::MINI_GAME_RESULT_4>();
        case Info::MINI_GAME_RESULT_5: return rowFor<COMBAT_INFOS, Info::MINI_GAME_RESULT_5>();
        case Info::CONVERT_MISSED_20: return rowFor<COMBAT_INFOS, Info::CONVERT_MISSED_20>();
        case Info::CONVERT_MISSED_50: return rowFor<COMBAT_INFOS, Info::CONVERT_MISSED_50>();
        case Info::CONVERT_MISSED_100: return rowFor<COMBAT_INFOS, Info::CONVERT_MISSED_100>();
        case Info::DISABLE: return rowFor<COMBAT_INFOS, Info::DISABLE>();
        case Info::TIMES_UP: return rowFor<COMBAT_INFOS, Info::TIMES_UP>();
        case Info::GO: return rowFor<COMBAT_INFOS, Info::GO>();
        case Info::FLED: return rowFor<COMBAT_INFOS, Info::FLED>();
        case Info::DAMAGE: return rowFor<COMBAT_INFOS, Info::DAMAGE>();
        case Info::FIRST_ATTACK_BY_USER: return rowFor<COMBAT_INFOS, Info::FIRST_ATTACK_BY_USER>();
        case Info::FIRST_ATTACK_BY_RANDOM: return rowFor<COMBAT_INFOS, Info::FIRST_ATTACK_BY_RANDOM>();
        case Info::HYPOTHERMIA: return rowFor<COMBAT_INFOS, Info::HYPOTHERMIA>();
        case Info::IMPALE: return rowFor<COMBAT_INFOS, Info::IMPALE>();
        case Info::ELECTROCUTE: return rowFor<COMBAT_INFOS, Info::ELECTROCUTE>();
        case Info::HERMORRHAGE: return rowFor<COMBAT_INFOS, Info::HERMORRHAGE>();
        case Info::FIRST_ATTACK_BY_OPPONENT: return rowFor<COMBAT_INFOS, Info::FIRST_ATTACK_BY_OPPONENT>();
        case Info::CONVERT_SUCCESS: return rowFor<COMBAT_INFOS, Info::CONVERT_SUCCESS>();
    }
    return COMBAT_INFOS[0];
}

#pragma GCC diagnostic pop

/// The members of a table that is indexed by their values.
template <class Enumeration, class Table>
std::vector<Enumeration> membersOf(const Table& table) {
    std::vector<Enumeration> members;
    for (int value = 0; value < lists::count(table); ++value) {
        // Counts from 0 to the last row, so it holds only for enumerations whose values have no
        // gaps. The cast is needed because the constructors take a `Member`, not an `int`.
        members.emplace_back(static_cast<typename Enumeration::Member>(value));
    }
    return members;
}

template <class Enumeration, class Table>
std::optional<Enumeration> memberNamed(const Table& table, std::string_view name) {
    // The index found is the member's value: "water" stands at 3 in `ELEMENTS`, which is `WATER`.
    // An unknown name gives no member, so that each caller can choose its own fallback.
    const int index = lists::indexOf(table, name);
    if (index < 0) return std::nullopt;
    return Enumeration(static_cast<typename Enumeration::Member>(index));
}

}  // namespace

std::vector<ElementE> ElementE::members() {
    return membersOf<ElementE>(ELEMENTS);
}

ElementE ElementE::configToEnum(std::string_view config) {
    return memberNamed<ElementE>(ELEMENTS, config).value_or(NEUTRAL);
}

std::string ElementE::enumToConfig(ElementE element) {
    return std::string(rowOf(element));
}

std::string ElementE::getTexturePath() const {
    // For `WATER` this is "3d/element_circles/water".
    return "3d/element_circles/" + enumToConfig(*this);
}

std::vector<RarityE> RarityE::members() {
    return membersOf<RarityE>(RARITIES);
}

RarityE RarityE::configToEnum(std::string_view config) {
    return memberNamed<RarityE>(RARITIES, config).value_or(COMMON);
}

std::string RarityE::enumToConfig(RarityE rarity) {
    return std::string(rowOf(rarity).config);
}

RarityE RarityE::dtoToEnum(int dto) {
    // The number 3 gives `EPIC`; a number outside the table, such as 9, gives `COMMON`.
    return rowOf(RARITIES_BY_SERVER_NUMBER, dto);
}

double RarityE::modifier() const {
    return rowOf(*this).modifier;
}

std::string RarityE::color() const {
    return rowOf(*this).color;
}

std::string RarityE::letter() const {
    return rowOf(*this).letter;
}

int RarityE::sorting() const {
    return rowOf(*this).sorting;
}

std::string RarityE::getTexturePath() const {
    // Built from the letter and not the configuration text: `EPIC` gives "3d/rarity_back/back_e".
    return "3d/rarity_back/back_" + letter();
}

MonsterTypeE MonsterTypeE::configToEnum(std::string_view config) {
    return memberNamed<MonsterTypeE>(MONSTER_TYPES, config).value_or(UNTYPED);
}

std::string MonsterTypeE::enumToConfig(MonsterTypeE type) {
    // An unlisted value gives the same text as `UNTYPED`.
    return std::string(rowOf(MONSTER_TYPES, type.value()));
}

MonsterSkillKindE MonsterSkillKindE::configToEnum(std::string_view config) {
    return memberNamed<MonsterSkillKindE>(SKILL_KINDS, config).value_or(GENERAL);
}

CurrencyE CurrencyE::configToEnum(std::string_view config) {
    // "PVP" becomes "pvp", found at 2. The fallback is the last member here, where the other
    // enumerations fall back to their first.
    return memberNamed<CurrencyE>(CURRENCIES, text::toLower(config)).value_or(EXTERNAL);
}

std::string CurrencyE::enumToConfig(CurrencyE currency) {
    return std::string(rowOf(CURRENCIES, currency.value()));
}

UserSideE UserSideE::getOtherSide(UserSideE side) {
    // `UNDECIDED` is answered with `EVOLUTION`, just as `PRIME` is, so applying this twice does
    // not always lead back to the start.
    return side == EVOLUTION ? PRIME : EVOLUTION;
}

std::string UserSideE::pathAbbr() const {
    // An undecided player shares the letter of `PRIME`.
    return value() == EVOLUTION ? "e" : "p";
}

std::vector<TutorialStateTypeE> TutorialStateTypeE::configToEnums(std::string_view config) {
    std::vector<TutorialStateTypeE> types;
    for (const auto& condition : text::split(config, ";")) {
        // Only the part before the colon matters: "monster:5;foo:1;chamber:2" gives `MONSTER` and
        // `CHAMBER`. The order of the list is kept, and a kind that occurs twice is listed twice.
        const auto type = memberNamed<TutorialStateTypeE>(TUTORIAL_STATES, text::split(condition, ":").front());
        if (type) types.push_back(*type);
    }
    return types;
}

std::string TutorialStateTypeE::enumToConfig(TutorialStateTypeE type) {
    return std::string(rowOf(TUTORIAL_STATES, type.value()));
}

int AnimatedRewardE::gapBefore() const {
    // Relies on the order of the members: `USER_PROGRESS` and those declared after it wait, so the
    // place of a new member decides its pause.
    return value() >= USER_PROGRESS ? 500 : 0;
}

int AnimatedRewardE::gapAfter() const {
    // The other rewards, `MONSTER_LUCK` and `MONSTER_LEVEL` among them, take the full second of
    // the default.
    switch (value()) {
        case MONSTER_HEALTH:
        case MONSTER_REGRATE:
        case MONSTER_DAMAGE: return 100;
        case MONSTER_HP:
        case MONSTER_HP_MAXHP:
        case MONSTER_MAXHP: return 500;
        default: return 1000;
    }
}

std::vector<CombatInfoTypeE> CombatInfoTypeE::members() {
    std::vector<CombatInfoTypeE> members;
    // Reads the members from the rows; the assertion on the table's order makes this the order of
    // their values.
    for (const CombatInfo& row : COMBAT_INFOS) members.push_back(row.member);
    return members;
}

std::optional<CombatInfoTypeE> CombatInfoTypeE::getEnumFromAnimationSetup(std::string_view setup) {
    // The search uses `CombatInfo`'s comparison with a text, so "heal" finds row 7 and gives
    // `HEAL`.
    const int index = lists::indexOf(COMBAT_INFOS, setup);
    if (index < 0) return std::nullopt;
    return COMBAT_INFOS[index].member;
}

std::string CombatInfoTypeE::textKey() const {
    // Uses the value itself, so `DODGE` gives "combatInfo_1". An unlisted value keeps its own
    // number here, while the properties below come from the first row.
    return "combatInfo_" + std::to_string(value());
}

std::string CombatInfoTypeE::color() const {
    return rowOf(*this).color;
}

int CombatInfoTypeE::blink() const {
    return rowOf(*this).blink;
}

bool CombatInfoTypeE::removeOnClick() const {
    return rowOf(*this).removeOnClick;
}

}  // namespace kernel
