#pragma once

#include <string>

#include "platform/core/core.h"
#include "platform/runtime/File.h"
#include "platform/runtime/Json.h"

namespace runtime {

/// Small values that outlast the run, kept as one JSON file in the storage. An absent key reads as null, so a default
/// is given where it is read: `store.get("monitor").boolean(false)`.
class KeyValueStore final : public virtual Object {
public:
    /// The one store of that name, read on first use. A damaged file is set aside and the store starts empty.
    static KeyValueStore& open(const std::string& name);

    explicit KeyValueStore(const std::string& name);

    bool has(std::string_view key) const { return values_.has(key); }
    Json get(std::string_view key) const { return values_[key]; }
    void set(std::string_view key, Json value) { values_.set(key, std::move(value)); }
    void erase(std::string_view key) { values_.erase(key); }

    /// Writes the file if anything has changed, and returns whether it is up to date. A failed write keeps the values
    /// to be written at the next flush; one also runs when the application goes to the background and at exit.
    bool flush();

private:
    void setAside(const std::string& reason) const;

    File file_;
    Json values_ = Json::object();
    Json written_ = Json::object();
};

}  // namespace runtime
