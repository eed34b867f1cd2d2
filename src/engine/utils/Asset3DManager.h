#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/utils/EmbeddedAssets.h"
#include "engine/utils/Texture3D.h"
#include "platform/runtime/File.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Xml.h"

namespace scene3d {
class Group;
}

namespace engine {

class LRUCache;
class TextureAtlas3D;

/// Loads and keeps everything the 3D side draws from: scenes, atlas pages with their XML, loose textures, JSON and XML.
/// Callers share one queue, which runs load a few files at a time; what a file is follows from its extension and then
/// from its first bytes. Scenes live in a cache of the ten used last. Textures are loaded again after the GPU context
/// was lost.
class Asset3DManager final : public virtual Object {
public:
    static constexpr int SCENE_CACHE_SIZE = 10;

    struct QueueEntry {
        std::string name;
        /// Empty for a built-in resource.
        std::string location;
        AssetOptions options;
        EmbeddedResource resource;
    };

    explicit Asset3DManager(double scaleFactor = 1, bool useMipMaps = false);

    // The queue, which every caller shares. A run takes what is queued when it starts.
    void enqueue(const std::vector<std::string>& locations);
    /// A file, or every file in a folder and its subfolders, in name order; hidden ones are passed over.
    void enqueue(const runtime::File& entry);
    /// Every member that holds a resource, under the member's name.
    void enqueue(const EmbeddedAssets& holder);
    /// Returns the name under which the item will be stored: the given one, or the location's base name.
    std::string enqueueWithName(const std::string& location, const std::string& name = {},
                                const AssetOptions* options = nullptr);
    /// Without a name, the file's base name.
    std::string enqueueWithName(const runtime::File& file, const std::string& name = {},
                                const AssetOptions* options = nullptr);
    /// A built-in resource has no name of its own: one must be given.
    std::string enqueueWithName(const EmbeddedResource& resource, const std::string& name,
                                const AssetOptions* options = nullptr);
    /// Reports rising fractions and, at the end, exactly 1. An empty queue reports 1 before it returns; without a GPU
    /// context, as after its loss, the files wait for the next one.
    void loadQueue(const Callback<double>& onProgress);
    /// Cancels every run: none reports 1 any more.
    void purgeQueue();
    int numQueuedAssets() const { return static_cast<int>(queue_.size()); }
    bool isLoading() const { return runsGoing_ > 0; }

    // Look-ups; null when absent. A texture page kept as its file is decoded at the first look-up of one of its
    // regions, and one found damaged then is reported and forgotten.
    scene3d::TextureResource* getTexture(const std::string& name);
    std::vector<Ref<scene3d::TextureResource>> getTextures(const std::string& prefix = {});
    std::vector<std::string> getTextureNames(const std::string& prefix = {}) const;
    TextureAtlas3D* getTextureAtlas(const std::string& name) const;
    std::optional<runtime::Xml> getXml(const std::string& name) const;
    const runtime::Json* getObject(const std::string& name) const;
    const runtime::Bytes* getByteArray(const std::string& name) const;
    /// Makes the scene the one used last.
    scene3d::Group* getScene(const std::string& name);
    bool hasScene(const std::string& name) const;
    std::vector<std::string> getTextureAtlasNames(const std::string& prefix = {}) const;
    std::vector<std::string> getXmlNames(const std::string& prefix = {}) const;
    std::vector<std::string> getObjectNames(const std::string& prefix = {}) const;

    void addTexture(const std::string& name, Texture3D& texture);
    void addTextureAtlas(const std::string& name, TextureAtlas3D& atlas);
    void addXml(const std::string& name, const runtime::Xml& xml);
    void addObject(const std::string& name, runtime::Json object);
    void addByteArray(const std::string& name, runtime::Bytes bytes);
    void addScene(const std::string& name, scene3d::Group& scene);
    void removeTexture(const std::string& name, bool dispose = true);
    void removeTextureAtlas(const std::string& name, bool dispose = true);
    void removeXml(const std::string& name);
    void removeObject(const std::string& name);
    void removeByteArray(const std::string& name);
    /// Frees what the scene holds on the GPU.
    void removeScene(const std::string& name);

    /// Frees every item, and every scene; the names stay known.
    void dispose();
    /// Cancels the runs, frees and forgets everything; a size of 0 or more also resizes the scene cache.
    void purge(int cacheSize = -1);
    void purgeScenes();
    /// Reports the memory figures when the device runs short; it frees nothing by itself.
    void adoptCacheSize() const;

    bool verbose = true;
    /// At least 1: how many files of a run load at the same time.
    int numConnections = 5;
    double scaleFactor;
    bool useMipMaps;
    bool keepAtlasXmls = false;

    /// "ioError", "securityError", "parseError", "texturesRestored" or "cancel", and the location or name concerned.
    Event<std::string, std::string> onEvent;

    int numLostTextures() const { return lost_; }
    int numRestoredTextures() const { return restored_; }

    /// The base-name rule: the last path segment without query and last extension, with "%20" as a blank.
    static std::string getBasenameFromUrl(const std::string& url);
    static std::string getExtensionFromUrl(const std::string& url);

private:
    class Run;
    /// What one file has become.
    struct Result {
        std::optional<runtime::Bytes> bytes;
        std::optional<gpu::Bitmap> bitmap;
        Ref<scene3d::Group> scene;
        /// What a built-in resource made that is neither a picture nor bytes.
        std::optional<runtime::Json> object;
    };
    struct Download {
        runtime::Bytes bytes;
        /// The reply's "Content-Type", for a location without an extension.
        std::string contentType;
    };

    void log(const std::string& message) const;
    void startWhenContextIsUsable(Run& run);
    void dispatch(const std::string& type, const std::string& data = {});
    std::string queue(QueueEntry entry, const std::string& shownName);
    void loadRawAsset(const QueueEntry& entry, const Callback<double>& onProgress,
                      const Callback<std::optional<Result>>& onComplete);
    /// Files of the content folder arrive in a later turn, like downloads.
    void readBytes(const std::string& location, const Callback<double>& onProgress,
                   const Callback<std::optional<Download>>& onComplete);
    std::optional<Result> interpret(const QueueEntry& entry, Download download);
    static Result instantiate(const EmbeddedResource& resource);
    /// While a mobile device has the application in the background, results wait until it comes back.
    void handOn(const Callback<std::optional<Result>>& onComplete, std::optional<Result> result);
    void handOnWaiting();
    /// Returns whether the result must wait for the GPU context.
    bool processResult(const QueueEntry& entry, Result& result, std::vector<runtime::Xml>& atlasXmls);
    void storeRawBytes(const QueueEntry& entry, runtime::Bytes bytes, std::vector<runtime::Xml>& atlasXmls);
    void buildAtlas(const runtime::Xml& atlasXml);
    /// The texture, once its page is decoded; null, and the page forgotten, when the page is damaged.
    scene3d::TextureResource* withDecodedPage(scene3d::TextureResource& wanted, Texture3D& page,
                                              const std::string& pageName);
    void reportDamagedPage(const std::string& location, const std::string& name);
    Ref<Texture3D> makeTexture(const QueueEntry& entry);
    void restoreTexture(scene3d::TextureResource& lost);
    void countRestored();
    void cleanupScene(scene3d::Group& scene);

    template <class Map>
    std::vector<std::string> namesIn(const Map& store, const std::string& prefix) const;

    std::vector<QueueEntry> queue_;
    std::vector<Callback<>> waitingForActivation_;
    std::vector<Ref<Run>> runs_;
    int runsGoing_ = 0;
    int lost_ = 0;
    int restored_ = 0;
    AssetOptions defaults_;

    std::map<std::string, Ref<Texture3D>> textures_;
    std::map<std::string, Ref<TextureAtlas3D>> atlases_;
    std::map<std::string, runtime::Xml> xmls_;
    std::map<std::string, runtime::Json> objects_;
    std::map<std::string, runtime::Bytes> byteArrays_;
    Ref<LRUCache> scenes_;
};

}  // namespace engine
