/*
 * Holds each store's values in memory, reads them once on construction and writes the whole file
 * on `flush`. A second copy records what the file holds, so that comparing the two tells whether a
 * write is due.
 */
#include "platform/runtime/KeyValueStore.h"

#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"

namespace runtime {
namespace {

std::map<std::string, Ref<KeyValueStore>> stores;
const core::OnReset closeStores([] { stores.clear(); });

}  // namespace

KeyValueStore& KeyValueStore::open(const std::string& name) {
    Ref<KeyValueStore>& store = stores[name];
    if (!store) store = make<KeyValueStore>(name);
    return *store;
}

KeyValueStore::KeyValueStore(const std::string& name) : file_(File::inStorage("stores/" + name + ".json")) {
    // A write that failed, as on a full storage, is tried again whenever the game may not come back.
    events().deactivate.add(bind(this, &KeyValueStore::flush));
    events().exiting.add(bind(this, &KeyValueStore::flush));
    const std::optional<Bytes> bytes = file_.read();
    if (!bytes) return;

    // Stays in place when the text parses but is, say, `[1]`, since `parse` sets the reason only
    // on failure.
    std::string reason = "it holds no object";
    const std::optional<Json> stored = Json::parse(*bytes, &reason);
    if (stored && stored->isObject()) {
        // Both share one container until the first change, which detaches `values_` and leaves
        // `written_` as it was.
        values_ = written_ = *stored;
    } else {
        setAside(reason);
    }
}

bool KeyValueStore::flush() {
    if (values_ == written_) return true;
    if (!file_.write(values_.dump())) {
        warn("Unable to write " + file_.url());
        return false;
    }
    // Only after a successful write, or the next flush would take the lost values for stored.
    written_ = values_;
    return true;
}

void KeyValueStore::setAside(const std::string& reason) const {
    warn(file_.url() + " is damaged and has been set aside: " + reason);
    file_.setAside();
}

}  // namespace runtime
