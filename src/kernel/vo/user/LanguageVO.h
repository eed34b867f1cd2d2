#pragma once

#include "kernel/vo/common/TitleVO.h"

namespace kernel {

/// A language that the player can choose.
class LanguageVO final : public TitleVO {
public:
    /// The language code, as in "de_DE".
    const std::string& available() const { return available_; }
    /// Set `current` first: it is compared here.
    void setAvailable(std::string code);

    /// The code's language part: "de", "en".
    const std::string& lang() const { return lang_; }
    /// The code's country part in lower case, which names the flag's picture: "de", "us".
    const std::string& flag() const { return flag_; }
    /// Whether this is the player's current language.
    bool isSet() const { return isSet_; }

    std::string bundleName() const override { return "languages"; }
    std::string resourceId() const override { return available_; }

    /// The player's current language.
    std::string current;

private:
    std::string available_;
    std::string lang_;
    std::string flag_;
    bool isSet_ = false;
};

}  // namespace kernel
