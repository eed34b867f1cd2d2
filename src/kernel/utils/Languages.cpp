#include "kernel/utils/Languages.h"

namespace kernel {
namespace {

// The rows are written into the build folder from the table, one `{locale, decimal mark, group mark, grouped from}` a
// line.
constexpr Language LANGUAGES[] = {
#include "kernel/utils/languageRows.inc"
};

}  // namespace

std::string_view Language::code() const {
    const std::string_view whole = locale;
    return whole.substr(0, whole.find('_'));
}

std::span<const Language> languages() {
    return LANGUAGES;
}

}  // namespace kernel
