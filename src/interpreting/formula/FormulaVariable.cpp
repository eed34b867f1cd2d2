/*
 * Lets formulas share a named value by delegating to whatever formula it currently holds.
 */
#include "interpreting/formula/FormulaVariable.h"

namespace interpreting {

Ref<FormulaVariable> FormulaVariable::ofNumber(std::string_view name, double number) {
    return make<FormulaVariable>(name, make<FormulaValue>(number));
}

Ref<FormulaVariable> FormulaVariable::ofTruth(std::string_view name, bool truth) {
    if (truth) return make<FormulaVariable>(name, make<FormulaTrue>());
    return make<FormulaVariable>(name, make<FormulaFalse>());
}

double FormulaVariable::result() const {
    return value_ ? value_->result() : numbers::NOT_SET;
}

std::string FormulaVariable::toString() const {
    return reverence_ + ":" + (value_ ? value_->toString() : IFormula::toString());
}

// Clearing the name keeps formulas read later from finding this variable. Those already holding it
// get NaN, and a shallow disposal leaves the value itself intact.
void FormulaVariable::dispose(bool deep) {
    reverence_.clear();
    if (deep && value_) value_->dispose(deep);
    value_ = nullptr;
}

}  // namespace interpreting
