/*
 * Turns a text and its variables into a tree that is evaluated on demand. The constructor and the
 * static interpret take the same path: check the text, resolve the variables, parse. A variable
 * given as text has its right side interpreted as a formula of its own, so resolving and parsing
 * call each other.
 */
#include "interpreting/formula/Formula.h"

#include "interpreting/formula/FormulaParser.h"

namespace interpreting {
namespace {

void requireText(std::string_view formula) {
    if (formula.empty()) throw std::invalid_argument("You need to pass a formula!");
}

/// The variables as objects, longest name first.
FormulaVariables resolve(const Formula::Variables& given) {
    FormulaVariables variables;
    for (const auto& item : given) {
        const auto* definition = std::get_if<std::string>(&item);
        variables.push_back(definition ? Formula::interpretVariable(*definition)
                                       : std::get<Ref<FormulaVariable>>(item));
    }
    // A longer name comes before a shorter one that it may contain, such as 'xy' before 'x'. Names
    // of equal length keep the given order.
    std::stable_sort(variables.begin(), variables.end(), [](const auto& first, const auto& second) {
        return first->reverence().size() > second->reverence().size();
    });
    return variables;
}

}  // namespace

Formula::Formula(std::string text, const Variables& variables) : text_(std::move(text)) {
    requireText(text_);
    variables_ = resolve(variables);
    tree_ = parseFormula(text_, variables_);
}

Ref<IFormula> Formula::interpret(std::string_view text, const Variables& variables) {
    requireText(text);
    return parseFormula(text, resolve(variables));
}

Ref<FormulaVariable> Formula::interpretVariable(std::string_view text, const Variables& variables) {
    std::string compact(text);
    std::erase_if(compact, [](char letter) { return letter == '\n' || letter == '\t' || letter == ' '; });
    const auto sides = text::split(compact, "=");
    // 'x = 2 + 3' is cut into 'x' and '2+3' and accepted. 'a=b=c' has too many sides, and '5=3'
    // has a number where the name belongs.
    if (sides.size() != 2 || !std::isnan(numbers::fromText(sides[0]))) {
        throw std::invalid_argument(
            fmt::format("The variable to interpret '{}' is invalid! Please format it like e.g. 'x=5'.", text));
    }
    return make<FormulaVariable>(sides[0], interpret(sides[1], variables));
}

double Formula::result() const {
    // There is no tree after dispose, and the result is then NOT_SET.
    return tree_ ? tree_->result() : numbers::NOT_SET;
}

FormulaVariable* Formula::getVariable(std::string_view name) const {
    // Only the wanted name is put in lower case, so the match relies on reverence() being in lower
    // case already.
    const std::string wanted = text::toLower(name);
    for (const auto& variable : variables_) {
        if (variable->reverence() == wanted) return variable;
    }
    return nullptr;
}

std::string Formula::toString() const {
    // The qualified call runs the base class's version, as a plain toString() would call this
    // method again without end.
    const std::string equation = text_ + " = " + IFormula::toString();
    std::vector<std::string> values;
    for (const auto& variable : variables_) values.push_back(variable->toString());
    return values.empty() ? equation : equation + " {" + text::join(values, ", ") + "}";
}

void Formula::dispose(bool deep) {
    if (tree_) tree_->dispose(deep);
    tree_ = nullptr;
    // The member is emptied before the loop, so a second call finds nothing left to dispose. A
    // shallow call just lets go of the variables, which others may still hold.
    for (const auto& variable : std::exchange(variables_, {})) {
        if (deep) variable->dispose(deep);
    }
}

}  // namespace interpreting
