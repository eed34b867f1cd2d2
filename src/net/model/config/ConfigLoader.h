#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/runtime/Xml.h"

namespace kernel {
struct ContentRepair;
}

namespace net {

/// Loads the configuration files of one folder below "xml/", each together with its locale bundles. What is loaded
/// stays for the rest of the run.
class ConfigLoader final : public virtual Object {
public:
    using Ids = std::vector<std::string>;

    /// A required loader reports the path of each file that is installed but cannot be read. Before that, it asks
    /// once through `repairRequest` for the pack of a file that was found damaged to be fetched again, and loads the
    /// file again when that has ended.
    ConfigLoader(const std::string& folder, bool required, const Callback<std::string>& failureReport,
                 const Callback<kernel::ContentRepair&>& repairRequest = {});

    /// Completes once, and within the call when nothing has to be loaded. Files that are not installed are skipped.
    void add(const Ids& ids, const Callback<>& onComplete);
    /// An absent element unless it has been loaded.
    runtime::Xml getConfig(const std::string& id) const;

    bool isInstalled(const std::string& id) const;
    /// Whether all of them have been loaded. The first that has not is reported.
    bool verify(const Ids& ids) const;

protected:
    void constructed() override;

private:
    /// Whether a repair of a damaged file among them is under way, after which `again` follows.
    bool repairDamaged(const Ids& queued, const Callback<>& again);
    std::string getName(const std::string& id) const { return prefix_ + id; }
    std::string pathOf(const std::string& id) const { return "xml/" + getName(id) + ".xml"; }

    std::string prefix_;
    bool required_;
    Callback<std::string> failureReport_;
    Callback<kernel::ContentRepair&> repairRequest_;
    /// The locations of the files that turned out damaged as they loaded.
    std::set<std::string> damaged_;
    /// The ids whose repair has been asked for; a second damage is reported.
    std::set<std::string> repairAsked_;
};

}  // namespace net
