#pragma once

#include "kernel/analysis/IAnalysis.h"

// The two analytics hooks that send nothing.

namespace kernel {

/// Drops everything: the hook of a device without a usable analytics service.
class Stump : public virtual IAnalysis {
public:
    void screen(const std::string&, const std::string&) override {}
    void popup(const std::string&, const std::string&) override {}
    void setUserProperty(const std::string&, const std::string&) override {}
    void destructor() override {}

private:
    void commitFields(const std::string&, const analytics::Fields&) override {}
    void commitParameters(const std::string&, const runtime::Json&) override {}
};

/// The first hook of a run, which keeps events and screens for its successor. User properties are lost.
class Peg final : public Stump {
public:
    void screen(const std::string& screenName, const std::string& className) override;
    void popup(const std::string& screenName, const std::string& className) override;
    void destructor() override;

    /// First the events, then the screens and popups, all as screens.
    void replayTo(IAnalysis& successor) const;

private:
    struct Commit {
        std::string event;
        analytics::Fields fields;
        const runtime::Json* parameters;
    };

    void commitFields(const std::string& event, const analytics::Fields& fields) override;
    void commitParameters(const std::string& event, const runtime::Json& parameters) override;

    std::vector<Commit> commits_;
    std::vector<std::pair<std::string, std::string>> screens_;
};

}  // namespace kernel
