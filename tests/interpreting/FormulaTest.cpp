/*
 * Checks how a formula text is parsed, computed and refused. Most cases build a fresh Formula from
 * text and the shared constant variables, then compare its result with a table or its
 * constructor's error with a message. The last two tests keep one formula alive instead, because
 * they are about what changes, or must not change, between reads.
 */
#include <gmock/gmock.h>

#include "interpreting/formula/Formula.h"

namespace interpreting {
namespace {

const Formula::Variables VARIABLES{"x=3", "y=5", "z=7", "w=2", "m_hp=0.4", "s_lu=1", "ä=4"};

double evaluate(const std::string& text) {
    return make<Formula>(text, VARIABLES)->result();
}

// Construction alone must find the error, as the result is never read. Only std::invalid_argument
// is caught; another exception type fails the test.
std::string errorOf(const std::string& text, const Formula::Variables& variables = VARIABLES) {
    try {
        make<Formula>(text, variables);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no error";
}

void expectResults(std::initializer_list<std::pair<const char*, double>> cases) {
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(evaluate(text), expected) << text;
}

TEST(Formula, SplitsAtTheWeakestSignAndGroupsChainsToTheRight) {
    // The right part of a chain is computed first: 10-4-3 is 10-(4-3) = 9. Between different signs
    // the weaker one splits first: 10-4+3 is (10-4)+3 = 9, and 1 max 2 min 0 is 1 max (2 min 0) =
    // 1.
    expectResults({{"1+2*3", 7},
                   {"10-4-3", 9},
                   {"100/10/5", 50},
                   {"10-4+3", 9},
                   {"8 / 2 * 4", 16},
                   {"2 pow 3 pow 2", 512},
                   {"100÷10/5", 2},
                   {"x - (y * z - w)", -30},
                   {"((x)+(y))", 8},
                   {"[x]+{y}", 8},
                   {"x mod y / z", std::fmod(3, 5.0 / 7)},
                   {"sqrt 16 + 1", 5},
                   {"1 max 2 min 0", 1},
                   {"+ x * y", 15},
                   {"x * y -", 15}});
}

TEST(Formula, EvaluatesEverySign) {
    // Percent takes a share and is no remainder: 50%8 is 4. Dividing by zero gives 0, and a
    // rounding tie goes up, so -2.5 becomes -2.
    expectResults({{"x<=y", 1},    {"y ≤ x", 0},      {"x>=3", 1},       {"x≥4", 0},
                   {"s_lu==1", 1}, {"x!=y", 1},       {"x≠3", 0},        {"m_hp < 0.5 && x > 2", 1},
                   {"0||x", 1},    {"norm(0)||0", 0}, {"!(x-3)", 1},     {"5/0", 0},
                   {"0 mod 3", 0}, {"50%8", 4},       {"x×y", 15},       {"x²+w³", 17},
                   {"√9", 3},      {"floor 2.7", 2},  {"ceil 2.1", 3},   {"round(-2.5)", -2},
                   {"abs(-x)", 3}, {"norm(-x)", -1},  {"aco(1)", 0},     {"asi 1", numbers::PI / 2},
                   {"cos π", -1},  {"sin 0", 0},      {"tan(ata 2)", 2}, {"log(exp 2)", 2},
                   {"log E", 1},   {"0x10", 16},      {"TRUE+false", 1}});
    // NaN equals nothing, itself included, so these cases can't stand in the table.
    EXPECT_TRUE(std::isnan(evaluate("norm(0)")));
    EXPECT_TRUE(std::isnan(evaluate("()")));
    EXPECT_TRUE(std::isnan(evaluate("x y z w")));
}

TEST(Formula, AMinusWithoutALeftOperandNegates) {
    // The minus binds tighter than pow: -x pow 2 is (-3) pow 2 = 9.
    expectResults({{"-x", -3},
                   {"-(x + 1)", -4},
                   {"2 * (-3)", -6},
                   {"-x*y", -15},
                   {"-7 mod 3", -1},
                   {"2*-3", -6},
                   {"-x pow 2", 9},
                   {"y--x", 8},
                   {"-abs x + 1", -2}});
}

TEST(Formula, MultipliesImplicitly) {
    expectResults(
        {{"2x", 6}, {"2(3)", 6}, {"(2)3", 6}, {"2 3", 6}, {"(2)abs 3", 6}, {"truex", 3}, {"2πä", 8 * numbers::PI}});
}

TEST(Formula, RejectsMalformedText) {
    EXPECT_EQ(errorOf(""), "You need to pass a formula!");
    EXPECT_EQ(errorOf("  "), "You need to pass a valid formula!");
    // The message quotes the text after lower-casing and with round brackets; "aco" is a known
    // sign, which leaves the "s" over.
    EXPECT_EQ(errorOf("ACOS[1]"),
              "The formula 'acos(1)' to interpret is invalid, because it contains unknown signs at part 's'.");
    EXPECT_EQ(errorOf(")1("), "The formula ')1(' to interpret is invalid due to unequal clamp amounts!");
    // Variables are checked even when the formula doesn't use them.
    EXPECT_EQ(errorOf("1", {"5=x"}), "The variable to interpret '5=x' is invalid! Please format it like e.g. 'x=5'.");
    for (const char* text : {"(1", "2 x", "(2)(3)", "x y z", "floor ceil x", "floor", "x + y -", "2ö"}) {
        EXPECT_THAT(errorOf(text), testing::StartsWith("The formula")) << text;
    }
}

TEST(Formula, SurvivesAbsurdNesting) {
    constexpr int DEPTH = 50000;
    // Redundant brackets don't count as nesting, whereas each further plus or minus below adds a
    // level.
    EXPECT_EQ(evaluate(std::string(DEPTH, '(') + "x" + std::string(DEPTH, ')')), 3);

    std::string chain = "1";
    for (int i = 0; i < 2000; ++i) chain += "+1";
    EXPECT_THAT(errorOf(chain), testing::EndsWith("too deep nesting!"));
    EXPECT_THAT(errorOf(std::string(DEPTH, '-') + "1"), testing::EndsWith("too deep nesting!"));
}

TEST(Formula, DrawsRandOncePerOccurrenceWhenRead) {
    const auto formula = make<Formula>("rand - rand");
    const double first = formula->result();
    // A single draw shared by both occurrences would give 0.
    EXPECT_NE(first, 0);
    EXPECT_EQ(formula->result(), first);
}

TEST(Formula, FollowsSharedVariablesUntilTheyAreDisposed) {
    const auto x = FormulaVariable::ofNumber("X", 2);
    const auto formula = make<Formula>("x + long", Formula::Variables{x, FormulaVariable::ofTruth("long", true)});
    EXPECT_EQ(formula->toString(), "x + long = 3 {long:1, x:2}");

    // The formula holds the variable itself, so its next read gives 1 + 10 = 11.
    formula->getVariable("X")->setValue(make<Formula>("2*5"));
    EXPECT_EQ(formula->toString(), "x + long = 11 {long:1, x:2*5 = 10}");

    // With true, disposal reaches the variables too: x, still held here, loses its value.
    formula->dispose(true);
    EXPECT_TRUE(std::isnan(formula->result()));
    EXPECT_EQ(x->value(), nullptr);
}

}  // namespace
}  // namespace interpreting
