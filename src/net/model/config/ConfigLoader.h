#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/runtime/Xml.h"

namespace net {

/// Loads the configuration files of one folder below "xml/", each together with its locale bundles. What is loaded
/// stays for the rest of the run.
class ConfigLoader final : public virtual Object {
public:
    using Ids = std::vector<std::string>;

    /// A required loader reports the path of each file that is installed but cannot be read.
    ConfigLoader(const std::string& folder, bool required, const Callback<std::string>& failureReport);

    /// Completes once, and within the call when nothing has to be loaded. Files that are not installed are skipped.
    void add(const Ids& ids, const Callback<>& onComplete);
    /// An absent element unless it has been loaded.
    runtime::Xml getConfig(const std::string& id) const;

    bool isInstalled(const std::string& id) const;
    /// Whether all of them have been loaded. The first that has not is reported.
    bool verify(const Ids& ids) const;

private:
    std::string getName(const std::string& id) const { return prefix_ + id; }
    std::string pathOf(const std::string& id) const { return "xml/" + getName(id) + ".xml"; }

    std::string prefix_;
    bool required_;
    Callback<std::string> failureReport_;
};

}  // namespace net
