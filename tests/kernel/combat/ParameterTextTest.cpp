/*
 * Feeds parameter texts such as α=2.5 to a formula and checks the number read under a name and
 * whether that name is stored at all. The second question is needed because a name that was never
 * stored also reads as 0.
 */
#include <gtest/gtest.h>

#include "kernel/combatEffects/formulas/Formula.h"
#include "kernel/combatEffects/manager/registries.h"
#include "platform/runtime/Xml.h"
#include "support/kernel/KernelFixture.h"

namespace kernel {
namespace {

using ParameterTextTest = support::KernelFixture;

// "HealingAttribute" installs α 1 and β 0 before the description's parameters are read.
TEST_F(ParameterTextTest, ParameterTextsOverwriteTheDefaultsOfTheKind) {
    struct Row {
        std::string attr;
        std::string name;
        double read;
        bool stored;
    };
    // A second equals sign ends the number, so α=4=5 gives 4. Blanks around the number are
    // dropped, but one before the sign belongs to the name: α =6 is stored under α with a trailing
    // blank.
    const std::vector<Row> rows{
        {"α=2.5", "α", 2.5, true},   {"α=", "α", 0, true},
        {"α", "α", 0, true},  // no number: stored as not-a-number, which reads as 0
        {"α=letters", "α", 0, true}, {"α=0x10", "α", 16, true},
        {"α= 3 ", "α", 3, true},     {"α=-Infinity", "α", -std::numeric_limits<double>::infinity(), true},
        {"α=4=5", "α", 4, true},     {"α =6", "α ", 6, true},
        {"γ=7", "γ", 7, true},       {"γ=7", "δ", 0, false},
    };
    for (const auto& row : rows) {
        // A new formula for each row brings back α 1, so a row cannot pass on what an earlier one
        // stored.
        const Ref<Formula> formula = FormulaManager::getFormulaFactory("HealingAttribute");
        formula->addParameters(runtime::Xml::parse("<formular><param attr=\"" + row.attr + "\"/></formular>"));
        EXPECT_EQ(formula->getDefault(row.name), row.read) << row.attr;
        EXPECT_EQ(formula->hasDefault(row.name), row.stored) << row.attr;
    }

    const Ref<Formula> formula = FormulaManager::getFormulaFactory("HealingAttribute");
    formula->addParameters(runtime::Xml::parse(R"(<formular><param attr="α=2"/><param attr="α=3"/></formular>)"));
    EXPECT_EQ(formula->getDefault("α"), 3) << "the later one wins";
    EXPECT_EQ(formula->getDefault("β"), 0);
    EXPECT_TRUE(formula->hasDefault("β")) << "the kind's default is stored";
}

}  // namespace
}  // namespace kernel
