#pragma once

#include <span>

#include "interpreting/formula/IFormula.h"

namespace interpreting {

/// A sign that is written before its one operand.
struct FunctionSign {
    std::string_view sign;
    double (*evaluate)(double);
};

/// A sign that is written between its two operands.
struct OperationSign {
    std::string_view sign;
    double (*evaluate)(double, double);
};

std::span<const FunctionSign> functionSigns();

/// The sign that binds least comes first.
std::span<const OperationSign> operationSigns();

/// The "-" before a single operand.
extern const FunctionSign NEGATION;

/// A function applied to an operand. Without one the result is 0.
class FormulaFunction final : public IFormula {
public:
    FormulaFunction(const FunctionSign& function, IFormula* operand) : function_(function), operand_(operand) {}

    double result() const override;
    void dispose(bool deep = false) override;

private:
    const FunctionSign& function_;
    Ref<IFormula> operand_;
};

/// An operation on two operands. When one is missing the result is the other's, and 0 when both are.
class FormulaOperation final : public IFormula {
public:
    FormulaOperation(const OperationSign& operation, IFormula* left, IFormula* right)
        : operation_(operation), left_(left), right_(right) {}

    double result() const override;
    void dispose(bool deep = false) override;

private:
    const OperationSign& operation_;
    Ref<IFormula> left_;
    Ref<IFormula> right_;
};

}  // namespace interpreting
