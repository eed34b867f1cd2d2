#include "kernel/enums/enums.h"

#include <array>

#include "platform/core/core.h"

namespace kernel {
namespace {

// Every table here is indexed by the members' values.

constexpr std::string_view ELEMENTS[] = {"neutral", "fire", "earth", "water", "air"};
constexpr std::string_view MONSTER_TYPES[] = {"", "dragon", "elemental", "temporary", "hidden", "boss"};
constexpr std::string_view SKILL_KINDS[] = {"", "type", "unique", "fi"};
constexpr std::string_view CURRENCIES[] = {"free", "premium", "pvp", "external"};
constexpr std::string_view TUTORIAL_STATES[] = {"monster", "person", "achievement", "stage",  "dungeon",
                                                "boss",    "combat", "inventory",   "chamber"};

struct Rarity {
    std::string_view config;
    double modifier;
    const char* color;
    const char* letter;
    int sorting;

    bool operator==(std::string_view text) const { return config == text; }
};

constexpr Rarity RARITIES[] = {
    {"common", 1, "gre", "c", 1},       //
    {"uncommon", 1.25, "blu", "u", 2},  //
    {"rare", 1.5, "yel", "r", 3},       //
    {"legendary", 2, "ora", "l", 5},    //
    {"special", 1, "blk", "s", 0},      //
    {"epic", 1.75, "prp", "e", 4},
};

constexpr RarityE RARITIES_BY_SERVER_NUMBER[] = {RarityE::COMMON, RarityE::UNCOMMON, RarityE::RARE, RarityE::EPIC,
                                                 RarityE::LEGENDARY};

struct CombatInfo {
    CombatInfoTypeE member;
    const char* color;
    std::string_view setup = {};
    int blink = 1;
    bool removeOnClick = false;

    bool operator==(std::string_view text) const { return !setup.empty() && setup == text; }
};

using Info = CombatInfoTypeE;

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
    for (int place = 0; place < static_cast<int>(std::size(table)); ++place) {
        if (table[place].member.value() != place) return false;
    }
    return true;
}
static_assert(inOrderOfValue(COMBAT_INFOS), "a floating text's row stands at its value");
static_assert(std::size(COMBAT_INFOS) == CombatInfoTypeE::CONVERT_SUCCESS + 1, "every floating text has a row");

/// The row of a value; an unlisted value takes the first.
template <class Table>
const auto& rowOf(const Table& table, int value) {
    return table[value >= 0 && value < lists::count(table) ? value : 0];
}

/// The members of a table that is indexed by their values.
template <class Enumeration, class Table>
std::vector<Enumeration> membersOf(const Table& table) {
    std::vector<Enumeration> members;
    for (int value = 0; value < lists::count(table); ++value) {
        members.emplace_back(static_cast<typename Enumeration::Member>(value));
    }
    return members;
}

template <class Enumeration, class Table>
std::optional<Enumeration> memberNamed(const Table& table, std::string_view name) {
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
    return std::string(rowOf(ELEMENTS, element.value()));
}

std::string ElementE::getTexturePath() const {
    return "3d/element_circles/" + enumToConfig(*this);
}

std::vector<RarityE> RarityE::members() {
    return membersOf<RarityE>(RARITIES);
}

RarityE RarityE::configToEnum(std::string_view config) {
    return memberNamed<RarityE>(RARITIES, config).value_or(COMMON);
}

std::string RarityE::enumToConfig(RarityE rarity) {
    return std::string(rowOf(RARITIES, rarity.value()).config);
}

RarityE RarityE::dtoToEnum(int dto) {
    return rowOf(RARITIES_BY_SERVER_NUMBER, dto);
}

double RarityE::modifier() const {
    return rowOf(RARITIES, value()).modifier;
}

std::string RarityE::color() const {
    return rowOf(RARITIES, value()).color;
}

std::string RarityE::letter() const {
    return rowOf(RARITIES, value()).letter;
}

int RarityE::sorting() const {
    return rowOf(RARITIES, value()).sorting;
}

std::string RarityE::getTexturePath() const {
    return "3d/rarity_back/back_" + letter();
}

MonsterTypeE MonsterTypeE::configToEnum(std::string_view config) {
    return memberNamed<MonsterTypeE>(MONSTER_TYPES, config).value_or(UNTYPED);
}

std::string MonsterTypeE::enumToConfig(MonsterTypeE type) {
    return std::string(rowOf(MONSTER_TYPES, type.value()));
}

MonsterSkillKindE MonsterSkillKindE::configToEnum(std::string_view config) {
    return memberNamed<MonsterSkillKindE>(SKILL_KINDS, config).value_or(GENERAL);
}

CurrencyE CurrencyE::configToEnum(std::string_view config) {
    return memberNamed<CurrencyE>(CURRENCIES, text::toLower(config)).value_or(EXTERNAL);
}

std::string CurrencyE::enumToConfig(CurrencyE currency) {
    return std::string(rowOf(CURRENCIES, currency.value()));
}

UserSideE UserSideE::getOtherSide(UserSideE side) {
    return side == EVOLUTION ? PRIME : EVOLUTION;
}

std::string UserSideE::pathAbbr() const {
    return value() == EVOLUTION ? "e" : "p";
}

std::vector<TutorialStateTypeE> TutorialStateTypeE::configToEnums(std::string_view config) {
    std::vector<TutorialStateTypeE> types;
    for (const auto& condition : text::split(config, ";")) {
        const auto type = memberNamed<TutorialStateTypeE>(TUTORIAL_STATES, text::split(condition, ":").front());
        if (type) types.push_back(*type);
    }
    return types;
}

std::string TutorialStateTypeE::enumToConfig(TutorialStateTypeE type) {
    return std::string(rowOf(TUTORIAL_STATES, type.value()));
}

int AnimatedRewardE::gapBefore() const {
    return value() >= USER_PROGRESS ? 500 : 0;
}

int AnimatedRewardE::gapAfter() const {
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
    for (const CombatInfo& row : COMBAT_INFOS) members.push_back(row.member);
    return members;
}

std::optional<CombatInfoTypeE> CombatInfoTypeE::getEnumFromAnimationSetup(std::string_view setup) {
    const int index = lists::indexOf(COMBAT_INFOS, setup);
    if (index < 0) return std::nullopt;
    return COMBAT_INFOS[index].member;
}

std::string CombatInfoTypeE::textKey() const {
    return "combatInfo_" + std::to_string(value());
}

std::string CombatInfoTypeE::color() const {
    return rowOf(COMBAT_INFOS, value()).color;
}

int CombatInfoTypeE::blink() const {
    return rowOf(COMBAT_INFOS, value()).blink;
}

bool CombatInfoTypeE::removeOnClick() const {
    return rowOf(COMBAT_INFOS, value()).removeOnClick;
}

}  // namespace kernel
