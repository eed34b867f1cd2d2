/*
 * Builds the effect XML for the turn tables and plays a table row as one whole turn, comparing its
 * outcome with the row.
 */
#include "rows.h"

#include <gtest/gtest.h>

#include "kernel/combat/BattleLog.h"
#include "kernel/vo/combat/CombatMonsterVO.h"
#include "kernel/vo/combat/TurnActionResultVO.h"

namespace impact::test {

std::string element(const std::string& tag, const std::string& nameAttribute, const std::string& name,
                    const std::vector<std::string>& parameters, const std::string& attributes) {
    // The extra attributes follow the closing quote directly, so a non-empty string has to begin
    // with a space.
    std::string text = "<" + tag + " " + nameAttribute + "=\"" + name + "\"" + attributes + ">";
    for (const auto& parameter : parameters) text += "<param attr=\"" + parameter + "\"/>";
    return text + "</" + tag + ">";
}

std::string direct(const std::string& id, const std::string& phase, const std::string& target,
                   const std::string& body) {
    return TurnFixture::effect(phase, target, "id=\"" + id + "\" type=\"direct\"", body);
}

std::string hit() {
    return direct("hit", "per", "TARGET_OTHER_SINGLE", formula("DamagePoints"));
}

void TurnTable::playRow() {
    const TurnRow& row = GetParam();
    build(row.player, row.opponent);
    describe("fx", row.elements);
    kernel::ActionVO& fx = skill(*player, "fx", row.skill);
    start();
    const kernel::TurnActionResultVO& turn = play(*player, &fx, row.seed);

    EXPECT_EQ(player->getCurrentHP(), row.playerHp);
    EXPECT_EQ(opponent->getCurrentHP(), row.opponentHp);
    EXPECT_EQ(draws(), row.draws);
    // The player lines must match completely and in order, whereas the technical lines below only
    // have to occur somewhere.
    EXPECT_EQ(readable(), row.readable);
    for (const auto& expected : row.technical) {
        // For "[-1] text" the split is at 3, so the side is the 2 characters from index 1 and the
        // text starts at index 5.
        const auto split = expected.find("] ");
        const int side = std::stoi(expected.substr(1, split - 1));
        EXPECT_TRUE(wrote(expected.substr(split + 2), side, kernel::BattleLog::TECHNICAL)) << expected;
    }
    EXPECT_EQ(turn.turnTrend(), row.trend);
    if (row.more) row.more(*this);
}

// GoogleTest needs these names to be unique within a table and made of letters, digits and
// underscores.
std::string rowName(const testing::TestParamInfo<TurnRow>& row) {
    return row.param.name;
}

}  // namespace impact::test
