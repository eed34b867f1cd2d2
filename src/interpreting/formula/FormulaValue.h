/*
 * Supplies the leaves of a formula's tree, numbers and the two truth values, which depend on
 * nothing else.
 */
#pragma once

#include "interpreting/formula/IFormula.h"

namespace interpreting {

/// A fixed number. NaN reads as 0.
class FormulaValue : public IFormula {
public:
    explicit FormulaValue(double number) : number_(number) {}

    double result() const override { return std::isnan(number_) ? 0 : number_; }
    // Afterwards the result is 0, for a `FormulaTrue` as well, since NaN reads as 0.
    void dispose(bool = false) override { number_ = numbers::NOT_SET; }

private:
    double number_;
};

class FormulaTrue final : public FormulaValue {
public:
    FormulaTrue() : FormulaValue(1) {}
};

class FormulaFalse final : public FormulaValue {
public:
    FormulaFalse() : FormulaValue(0) {}
};

}  // namespace interpreting
