#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/display/Texture.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Xml.h"

namespace runtime {
class Sound;
}

namespace display {

struct TextureOptions {
    /// Pixels to a point, in place of the store's scale factor.
    double scale = 1;
};

/// Loads files and keeps them by name, each as what it is: a texture (".atf", ".png", ".jpg"), an atlas (a region
/// list, named after its page), XML (".xml", ".pex"), JSON (".json"), a sound (".mp3") or else raw bytes.
/// A file that is missing or damaged is left out with a warning.
class AssetStore final : public virtual Object {
public:
    /// The last part of a location, without its extension.
    static std::string baseName(std::string_view location);

    explicit AssetStore(double scaleFactor = 1, int connections = 5);
    ~AssetStore() override;

    double scaleFactor() const { return scaleFactor_; }
    /// Writes a line to the debug output for every file.
    void setVerbose(bool verbose) { verbose_ = verbose; }

    /// Queues an "app:/" or "app-storage:/" location under `name`, by default its base name.
    void enqueue(const std::string& location, const std::string& name = {}, std::optional<TextureOptions> options = {});
    /// Calls `complete` once everything queued so far has been loaded or has failed: at once if there is nothing to
    /// wait for, otherwise in a later turn.
    void loadQueue(Callback<> complete);
    bool isLoading() const { return !completions_.empty(); }

    /// A loose texture or a region of an atlas; null if there is none.
    Texture* texture(const std::string& name) const;
    /// All whose names begin with `prefix`, sorted by name.
    TextureList textures(const std::string& prefix) const;
    TextureAtlas* atlas(const std::string& name) const;
    /// An absent element if there is none.
    runtime::Xml xml(const std::string& name) const { return xml_.get(name); }
    const runtime::Json* json(const std::string& name) const { return json_.find(name); }
    const std::string* bytes(const std::string& name) const { return bytes_.find(name); }
    /// In the order in which they were loaded.
    std::vector<std::string> bytesNames(std::string_view prefix = {}) const;
    runtime::Sound* sound(const std::string& name) const;

    /// Replaces and frees what had that name.
    void addTexture(const std::string& name, Texture& texture);
    /// Removing a texture or an atlas frees its pixels.
    void removeTexture(const std::string& name);
    void removeAtlas(const std::string& name);
    void removeXml(const std::string& name) { xml_.erase(name); }
    void removeBytes(const std::string& name) { bytes_.erase(name); }

    /// Raised with the location of each file that was read but could not be decoded.
    Event<std::string> onDamaged;

private:
    struct Request {
        std::string location;
        std::string name;
        double scale = 1;
    };
    struct Completion {
        std::size_t afterFiles = 0;
        Callback<> call;
    };

    void scheduleLoading();
    void loadNextFiles();
    void load(const Request& request);
    void reportDamaged(const std::string& location);
    bool store(const Request& request, std::string bytes);
    bool storeXml(const Request& request, std::string_view bytes);
    bool storeAtlas(const runtime::Xml& regions);
    bool isQueued(const std::string& name) const;
    void runDueCompletions();

    double scaleFactor_;
    int connections_;
    bool verbose_ = false;
    bool turnScheduled_ = false;
    std::deque<Request> queue_;
    std::deque<Completion> completions_;
    std::size_t filesDone_ = 0;
    std::vector<runtime::Xml> listsAwaitingPage_;

    std::map<std::string, Ref<Texture>> textures_;
    std::map<std::string, Ref<TextureAtlas>> atlases_;
    std::map<std::string, Ref<runtime::Sound>> sounds_;
    OrderedMap<std::string, runtime::Xml> xml_;
    OrderedMap<std::string, runtime::Json> json_;
    OrderedMap<std::string, std::string> bytes_;
};

}  // namespace display
