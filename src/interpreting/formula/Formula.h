#pragma once

#include <variant>

#include "interpreting/formula/FormulaVariable.h"

namespace interpreting {

/// A formula written as text, such as "m_hp < 0.5 && s_lu == 1". It is read once and evaluated anew whenever its
/// result is asked for. FormulaNodes.cpp lists the signs.
///
/// Reading a malformed text throws `std::invalid_argument`; whoever takes the text from content catches that.
class Formula final : public IFormula {
public:
    /// Each a variable, or a text of the form "name=formula".
    using Variables = std::vector<std::variant<Ref<FormulaVariable>, std::string>>;

    explicit Formula(std::string text, const Variables& variables = {});

    /// The bare tree of a text; null when it is empty, as for "()".
    static Ref<IFormula> interpret(std::string_view text, const Variables& variables = {});

    /// Makes a variable from a text of the form "name=formula".
    static Ref<FormulaVariable> interpretVariable(std::string_view text, const Variables& variables = {});

    /// NaN when the tree is empty.
    double result() const override;
    FormulaVariable* getVariable(std::string_view name) const;

    /// "x + 1 = 3 {x:2}"
    std::string toString() const override;
    void dispose(bool deep = false) override;

private:
    std::string text_;
    FormulaVariables variables_;
    Ref<IFormula> tree_;
};

}  // namespace interpreting
