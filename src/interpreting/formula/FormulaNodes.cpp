/*
 * Holds the two tables that map signs to arithmetic, and evaluates the tree nodes that refer to
 * them. A node keeps a reference to its table entry and asks its operands for their results at
 * every call, so a changed variable shows up without reading the text again. The tables have
 * static storage, which keeps those references and the spans handed out valid for the whole run.
 */
#include "interpreting/formula/FormulaNodes.h"

namespace interpreting {
namespace {

bool isTrue(double value) {
    return value != 0 && !std::isnan(value);
}

double truth(bool condition) {
    return condition ? 1 : 0;
}

double squareRoot(double x) {
    return std::sqrt(x);
}

double isLowerOrEqual(double left, double right) {
    return truth(left <= right);
}

double isBiggerOrEqual(double left, double right) {
    return truth(left >= right);
}

double isUnequal(double left, double right) {
    return truth(left != right);
}

double multiply(double left, double right) {
    return left * right;
}

// A zero on either side gives 0, so 5 / 0 is 0 instead of infinity.
double divide(double left, double right) {
    return left == 0 || right == 0 ? 0 : left / right;
}

double modulo(double left, double right) {
    return left == 0 || right == 0 ? 0 : std::fmod(left, right);
}

const FunctionSign FUNCTIONS[] = {
    {"!", [](double x) { return truth(!isTrue(x)); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"ceil", [](double x) { return std::ceil(x); }},
    {"round", numbers::round},
    {"abs", [](double x) { return std::abs(x); }},
    {"norm", [](double x) { return x == 0 ? numbers::NOT_SET : x / std::abs(x); }},
    {"aco", [](double x) { return std::acos(x); }},
    {"asi", [](double x) { return std::asin(x); }},
    {"ata", [](double x) { return std::atan(x); }},
    {"cos", [](double x) { return std::cos(x); }},
    {"sin", [](double x) { return std::sin(x); }},
    {"tan", [](double x) { return std::tan(x); }},
    {"exp", [](double x) { return std::exp(x); }},
    {"log", [](double x) { return std::log(x); }},
    {"sqrt", squareRoot},
    {"√", squareRoot},
};

// The order carries meaning twice. The parser compares positions to find the sign that binds
// least, so 2*3+4 splits at "+" and gives 10. The scanner cuts words in the same order, so "<="
// must stand before "<".
const OperationSign OPERATIONS[] = {
    {"||", [](double left, double right) { return truth(isTrue(left) || isTrue(right)); }},
    {"&&", [](double left, double right) { return truth(isTrue(left) && isTrue(right)); }},
    {"<=", isLowerOrEqual},
    {"≤", isLowerOrEqual},
    {">=", isBiggerOrEqual},
    {"≥", isBiggerOrEqual},
    {"==", [](double left, double right) { return truth(left == right); }},
    {"!=", isUnequal},
    {"≠", isUnequal},
    {"<", [](double left, double right) { return truth(left < right); }},
    {">", [](double left, double right) { return truth(left > right); }},
    {"max", numbers::max},
    {"min", numbers::min},
    {"+", [](double left, double right) { return left + right; }},
    {"-", [](double left, double right) { return left - right; }},
    {"*", multiply},
    {"×", multiply},
    {"mod", modulo},
    {"/", divide},
    {"÷", divide},
    {"%", [](double left, double right) { return left * right / 100; }},
    {"pow", [](double left, double right) { return std::pow(left, right); }},
};

void drop(Ref<IFormula>& operand, bool deep) {
    if (deep && operand) operand->dispose(deep);
    operand = nullptr;
}

}  // namespace

// Kept out of FUNCTIONS because the scanner reads "-" as an operation; the parser decides from its
// position whether it negates.
const FunctionSign NEGATION{"-", [](double x) { return x * -1; }};

std::span<const FunctionSign> functionSigns() {
    return FUNCTIONS;
}

std::span<const OperationSign> operationSigns() {
    return OPERATIONS;
}

// Without an operand the function is not called at all, so even "cos" gives 0 here and not 1.
double FormulaFunction::result() const {
    return operand_ ? function_.evaluate(operand_->result()) : 0;
}

void FormulaFunction::dispose(bool deep) {
    drop(operand_, deep);
}

// Both sides are evaluated even for "&&" and "||"; there is no short cut.
double FormulaOperation::result() const {
    if (left_ && right_) return operation_.evaluate(left_->result(), right_->result());
    if (left_) return left_->result();
    return right_ ? right_->result() : 0;
}

void FormulaOperation::dispose(bool deep) {
    drop(left_, deep);
    drop(right_, deep);
}

}  // namespace interpreting
