#pragma once

#include <string>
#include <vector>

#include "kernel/enums/MonsterEnums.h"

namespace kernel {

/// Asks for the products with these skus or, without any, for all products of the tags. In the answer, a product
/// that is neither for sale nor held is null.
struct RequestProductsVO {
    ComplexityE complexity;
    std::vector<std::string> tags;
    std::vector<std::string> skus{};
};

}  // namespace kernel
