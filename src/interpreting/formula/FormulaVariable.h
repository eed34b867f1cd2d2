#pragma once

#include "interpreting/formula/FormulaValue.h"

namespace interpreting {

/// A named value. Formulas read it at every evaluation, so replacing the value changes the later results of every
/// formula that shares the variable.
class FormulaVariable final : public IFormula {
public:
    FormulaVariable(std::string_view name, IFormula* value) : reverence_(text::toLower(name)), value_(value) {}

    static Ref<FormulaVariable> ofNumber(std::string_view name, double number);
    static Ref<FormulaVariable> ofTruth(std::string_view name, bool truth);

    /// The name, in lower case.
    const std::string& reverence() const { return reverence_; }
    IFormula* value() const { return value_; }
    void setValue(IFormula* value) { value_ = value; }

    /// NaN without a value.
    double result() const override;
    std::string toString() const override;
    void dispose(bool deep = false) override;

private:
    std::string reverence_;
    Ref<IFormula> value_;
};

using FormulaVariables = std::vector<Ref<FormulaVariable>>;

}  // namespace interpreting
