/*
 * Turns the scanner's tokens into a tree of nodes. Brackets are resolved with a stack of part
 * lists: a closing bracket reduces the innermost list to one finished part, which joins the list
 * around it. Reducing a list applies functions first, then negations, and splits what is left at
 * its operations, so later steps meet only operands and operation signs. Malformed input ends in
 * an exception that quotes the prepared text.
 */
#include "interpreting/formula/FormulaParser.h"

#include "interpreting/formula/FormulaScanner.h"

namespace interpreting {
namespace {

using Kind = FormulaToken::Kind;

/// Building, evaluating and disposing a tree all recurse, so its height is bounded.
constexpr int MAX_HEIGHT = 1000;

/// A sign that still waits for its operands, or a finished subtree (which may be empty).
struct Part {
    const OperationSign* operation = nullptr;
    const FunctionSign* function = nullptr;
    Ref<IFormula> node = nullptr;
    // Levels of nodes made by the parser below this part; 0 for a bare value or an empty group.
    int height = 0;

    bool isOperand() const { return !operation && !function; }
    bool isMinus() const { return operation && operation->sign == NEGATION.sign; }
};

using Parts = std::vector<Part>;

class Parser {
public:
    explicit Parser(std::string prepared) : prepared_(std::move(prepared)) {}

    Ref<IFormula> parse(const FormulaVariables& variables) const {
        const auto tokens = scanFormula(prepared_, variables);
        // Only a text without any token ends here. "()" has two tokens and yields a null tree
        // instead.
        if (tokens.empty()) throw std::invalid_argument("You need to pass a valid formula!");
        checkBrackets(tokens);

        // One list per bracket still open, with the outermost text at the bottom. The bracket
        // check above guarantees that closing a group never removes that bottom list.
        std::vector<Parts> openLists(1);
        for (const auto& token : tokens) {
            if (token.kind == Kind::OPEN) {
                openLists.emplace_back();
            } else if (token.kind == Kind::CLOSE) {
                const Part group = buildList(openLists.back());
                openLists.pop_back();
                openLists.back().push_back(group);
            } else {
                openLists.back().push_back({token.operation, token.function, token.node});
            }
        }
        return buildList(openLists.back()).node;
    }

private:
    [[noreturn]] void fail(std::string_view reason) const {
        throw std::invalid_argument(
            fmt::format("The formula '{}' to interpret is invalid due to {}!", prepared_, reason));
    }

    void checkBrackets(const std::vector<FormulaToken>& tokens) const {
        int depth = 0;
        for (const auto& token : tokens) {
            if (token.kind == Kind::OPEN) ++depth;
            // Stopping at the first surplus ")" keeps the depth at -1, so ")(" fails although its
            // brackets add up to 0.
            if (token.kind == Kind::CLOSE && --depth < 0) break;
        }
        if (depth != 0) fail("unequal clamp amounts");
    }

    // Bounds both the height of finished nodes and the recursion of `arrange`. A chain of 1000 "+"
    // signs still passes; one more fails.
    int heightAbove(int height) const {
        if (height >= MAX_HEIGHT) fail("too deep nesting");
        return height + 1;
    }

    // The nesting sets the precedence: functions and negation bind tighter than any operation, so
    // "-2²" is (-2) pow 2, which is 4.
    Part buildList(const Parts& parts) const { return arrange(applyNegations(applyFunctions(parts)), 0); }

    Part apply(const FunctionSign& function, const Part& operand) const {
        return {.node = make<FormulaFunction>(function, operand.node), .height = heightAbove(operand.height)};
    }

    Parts applyFunctions(const Parts& parts) const {
        Parts result;
        for (auto part = parts.begin(); part != parts.end(); ++part) {
            if (!part->function) {
                result.push_back(*part);
                continue;
            }
            const FunctionSign& function = *part->function;
            // The operand must follow directly. "floor -x" and "!!x" fail, while "floor(-x)" works
            // because the bracket has already become an operand.
            if (++part == parts.end() || !part->isOperand()) fail("a function without an operand");
            result.push_back(apply(function, *part));
        }
        return result;
    }

    /// A "-" with nothing to subtract from negates what follows. Working backwards lets "--x" cancel out.
    Parts applyNegations(const Parts& parts) const {
        Parts reversed;
        for (std::size_t i = parts.size(); i-- > 0;) {
            // In "2--3" the second "-" follows a sign and turns 3 into -3, while the first has 2
            // on its left and stays a subtraction: the result is 5.
            const bool lacksLeftOperand = i == 0 || parts[i - 1].operation;
            if (parts[i].isMinus() && lacksLeftOperand && !reversed.empty() && reversed.back().isOperand()) {
                reversed.back() = apply(NEGATION, reversed.back());
            } else {
                reversed.push_back(parts[i]);
            }
        }
        return {reversed.rbegin(), reversed.rend()};
    }

    /// Splits at the first of the signs that bind least. Chains therefore group to the right (10-4-3 is 9), which
    /// the formulas in the content rely on.
    Part arrange(std::span<const Part> parts, int depth) const {
        if (parts.size() == 2) fail("an incomplete operation");
        const auto split = weakestSign(parts);
        if (split == parts.end()) return withoutOperation(parts);

        // Checked before descending, so that a long chain is refused before the recursion gets too
        // deep.
        const int below = heightAbove(depth);
        const Part left = arrange({parts.begin(), split}, below);
        const Part right = arrange({split + 1, parts.end()}, below);
        return {.node = make<FormulaOperation>(*split->operation, left.node, right.node),
                .height = heightAbove(std::max(left.height, right.height))};
    }

    static std::span<const Part>::iterator weakestSign(std::span<const Part> parts) {
        auto weakest = parts.end();
        for (auto part = parts.begin(); part != parts.end(); ++part) {
            // Comparing pointers is valid because they all point into the one operation table. The
            // strict "<" keeps the first of equal signs.
            if (part->operation && (weakest == parts.end() || part->operation < weakest->operation)) weakest = part;
        }
        return weakest;
    }

    Part withoutOperation(std::span<const Part> parts) const {
        // An empty list is allowed and gives a part without a node, as for "()".
        if (parts.size() == 3) fail("a missing operation");
        return parts.size() == 1 ? parts.front() : Part();
    }

    std::string prepared_;
};

}  // namespace

Ref<IFormula> parseFormula(std::string_view formula, const FormulaVariables& variables) {
    return Parser(prepareFormulaText(formula)).parse(variables);
}

}  // namespace interpreting
