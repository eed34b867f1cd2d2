/*
 * Parses the text of a locale file into a map when a bundle is constructed, and reads its entries
 * back as filled text or as numbers. The number and object getters go through getString without
 * parameters, so placeholders reach them unfilled.
 */
#include "kernel/resources/ResourceBundle.h"

#include "kernel/log/Logger.h"

namespace kernel {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

std::string TextParameters::fill(std::string pattern) const {
    // The doubled braces are escapes: for i = 0 the format gives "{0}". With the values 3 and 10,
    // "{0} of {1}" becomes "3 of 10". A placeholder without a value stays in the text.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        pattern = text::replaceAll(pattern, fmt::format("{{{}}}", i), values_[i].text);
    }
    return pattern;
}

std::vector<std::string> TextParameters::texts() const {
    std::vector<std::string> texts;
    texts.reserve(values_.size());
    for (const Value& value : values_) texts.push_back(value.text);
    return texts;
}

Properties PropertiesResourceParser::parse(std::string_view data) const {
    // Left in place, the mark would become part of the first key.
    if (data.starts_with(BYTE_ORDER_MARK)) data.remove_prefix(BYTE_ORDER_MARK.size());
    Properties properties;
    for (const std::string& line : text::split(text::replaceAll(data, "\r", ""), "\n")) {
        // Only the first sign separates, so "a=b=c" gives the key "a" and the value "b=c". A line
        // without one becomes a key with an empty text, and a repeated key keeps its last value.
        const std::size_t sign = line.find('=');
        properties[line.substr(0, sign)] = sign == std::string::npos ? "" : line.substr(sign + 1);
    }
    return properties;
}

ResourceBundle::ResourceBundle(std::string locale, std::string id, std::string_view data,
                               const IResourceBundleParser& parser)
    : locale_(std::move(locale)), id_(std::move(id)), data_(parser.parse(data)) {}

std::optional<std::string> ResourceBundle::getString(const std::string& key, const TextParameters& parameters) const {
    const auto found = data_.find(key);
    if (found == data_.end()) return std::nullopt;
    return parameters.fill(found->second);
}

int ResourceBundle::getInt(const std::string& key) const {
    return numbers::toInt32(getNumber(key));
}

double ResourceBundle::getNumber(const std::string& key) const {
    if (const auto value = getString(key)) return numbers::fromText(*value);
    Logger::instance().log(LogLevelE::WARNING, "ResourceBundle", "Property '" + key + "' not found.");
    return numbers::NOT_SET;
}

std::optional<std::string> ResourceBundle::getObject(const std::string& key) const {
    const auto value = getString(key);
    if (!value) Logger::instance().log(LogLevelE::WARNING, "ResourceBundle", "Property " + key + " not found.");
    return value;
}

void ResourceBundle::dispose() {
    id_.clear();
    locale_.clear();
    data_.clear();
}

}  // namespace kernel
