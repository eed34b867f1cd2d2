#pragma once

#include <map>
#include <optional>
#include <string>

#include "kernel/resources/TextParameters.h"
#include "platform/core/core.h"

namespace kernel {

using Properties = std::map<std::string, std::string>;

class IResourceBundleParser {
public:
    virtual ~IResourceBundleParser() = default;
    virtual Properties parse(std::string_view data) const = 0;
};

/// Reads lines of a key, "=" and a value. Nothing is trimmed, and there are no comments or escapes.
class PropertiesResourceParser final : public IResourceBundleParser {
public:
    Properties parse(std::string_view data) const override;
};

/// The texts of one bundle in one locale.
class ResourceBundle final : public virtual Object {
public:
    ResourceBundle(std::string locale, std::string id, std::string_view data,
                   const IResourceBundleParser& parser = PropertiesResourceParser());

    const std::string& id() const { return id_; }
    const std::string& locale() const { return locale_; }

    bool hasProperty(const std::string& key) const { return data_.contains(key); }
    std::optional<std::string> getString(const std::string& key, const TextParameters& parameters = {}) const;

    /// For a missing key these log a warning and give 0, NaN and nothing.
    int getInt(const std::string& key) const;
    double getNumber(const std::string& key) const;
    std::optional<std::string> getObject(const std::string& key) const;

    void dispose();

private:
    std::string locale_;
    std::string id_;
    Properties data_;
};

}  // namespace kernel
