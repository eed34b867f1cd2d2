#pragma once

#include <set>

#include "kernel/analysis/IAnalysis.h"

namespace native {
class Analytics;
}

namespace kernel {

/// Reports to the device's analytics service, except what the packaged black list names. A failure to report is
/// written to the debug output and never reaches the caller.
class AnalysisHook final : public virtual IAnalysis {
public:
    AnalysisHook();

    /// First reports what the previous hook has buffered.
    void unscrew(IAnalysis* previous) override;

    void screen(const std::string& screenName, const std::string& className) override;
    void popup(const std::string& screenName, const std::string& className) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void destructor() override;

private:
    void commitFields(const std::string& event, const analytics::Fields& fields) override;
    void commitParameters(const std::string& event, const runtime::Json& parameters) override;
    bool reports(const std::string& event) const { return service_ && !avoided_.contains(event); }
    void report(const std::string& event, const runtime::Json& parameters) const;

    Ref<native::Analytics> service_;
    std::set<std::string> avoided_;
};

}  // namespace kernel
