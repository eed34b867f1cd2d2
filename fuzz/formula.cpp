// A formula of the content, read with the variables that the rules give every formula, and evaluated.

#include "interpreting/formula/Formula.h"

#include <stdexcept>

#include "common.h"

void fuzzOne(std::string_view bytes) {
    try {
        const Ref<interpreting::Formula> formula =
            make<interpreting::Formula>(std::string(bytes), interpreting::Formula::Variables{"a=2", "b=a*3"});
        (void)formula->result();
        (void)formula->toString();
        formula->dispose(true);
    } catch (const std::invalid_argument&) {
    }
}
