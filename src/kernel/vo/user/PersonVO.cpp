/*
 * Derives a person's experience figures from the level table, in which `xp` is the length of a
 * level's bar. The gap between two persons is the rest of the lower one's bar, the whole bars in
 * between, and what the higher one has collected in the current level.
 */
#include "kernel/vo/user/PersonVO.h"

namespace kernel {
namespace {

int largest(const runtime::Xml& table, std::string_view attribute) {
    int result = 0;
    for (const auto& level : table.children("level")) result = std::max(result, level.intAttribute(attribute));
    return result;
}

int findMaxLevel(const runtime::Xml& table) {
    // A marked value of 0 counts as no mark, and the highest `value` of the table is used instead.
    const int marked = table.childWith("max", "1").intAttribute("value");
    return marked != 0 ? marked : largest(table, "value");
}

}  // namespace

PersonVO::PersonVO(std::string id, std::string name, runtime::Xml levelTable, bool isUser)
    : id_(std::move(id)),
      name_(std::move(name)),
      levelTable_(std::move(levelTable)),
      isUser_(isUser),
      maxLevel_(findMaxLevel(levelTable_)) {}

void PersonVO::setName(std::string name) {
    name_ = std::move(name);
    invalidate();
}

int PersonVO::calculateMaxXP(std::int64_t level) const {
    const auto entry = levelTable_.childWith("value", std::to_string(level));
    return entry ? entry.intAttribute("xp") : largest(levelTable_, "xp");
}

std::int64_t PersonVO::calculateNeededXP(std::int64_t targetLevel) const {
    const std::int64_t current = level();
    if (targetLevel <= current) return 0;
    // At level 3 with 40 of 100, level 5 needs 60 plus the bar of level 4: with 150 there, 210.
    // Experience beyond the bar counts as 0 left, not as a negative rest.
    return std::max<std::int64_t>(maxXP() - std::int64_t{xp()}, 0) + sumOfBars(current + 1, targetLevel - 1);
}

std::int64_t PersonVO::absoluteXp() const {
    return xp() + sumOfBars(1, level());
}

std::int64_t PersonVO::calculateXpDiff(const PersonVO& other) const {
    if (other.level() == level()) return std::int64_t{other.xp()} - xp();
    // Swapping the roles leaves only the case of a higher `other` to count, so the swapped call
    // cannot swap again.
    if (other.level() < level()) return -other.calculateXpDiff(*this);
    return calculateNeededXP(other.level()) + other.xp();
}

Ref<PersonVO> PersonVO::clone() const {
    auto copy = make<PersonVO>(id_, name_, levelTable_, isUser_);
    copy->profile_ = profile_;
    return copy;
}

std::int64_t PersonVO::sumOfBars(std::int64_t firstLevel, std::int64_t lastLevel) const {
    std::int64_t sum = 0;
    for (const auto& entry : levelTable_.children("level")) {
        const int value = entry.intAttribute("value");
        // A range that ends before it starts, as for the very next level, matches no entry and
        // sums to 0.
        if (value >= firstLevel && value <= lastLevel) sum += entry.intAttribute("xp");
    }
    return sum;
}

}  // namespace kernel
