/*
 * Splits a code at "_" into language and flag; a code without "_" supplies both from the same
 * text.
 */
#include "kernel/vo/user/LanguageVO.h"

namespace kernel {

void LanguageVO::setAvailable(std::string code) {
    available_ = std::move(code);
    const auto parts = text::split(available_, "_");
    lang_ = parts.front();
    flag_ = text::toLower(parts.back());
    isSet_ = !available_.empty() && lang_ == current;
}

}  // namespace kernel
