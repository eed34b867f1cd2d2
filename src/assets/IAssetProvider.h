#pragma once

#include <string>

#include "platform/core/core.h"

namespace display {
class DisplayObject;
class Picture;
}  // namespace display

namespace assets {

/// Finds the files behind asset paths, and loads single pictures once for any number of callers.
/// In a path, "{X}" stands for "android/2x", "{x}" for "2x" and "{D}" for "android/" (at scale factor 2).
class IAssetProvider : public virtual Object {
public:
    /// Each caller gets a picture of its own; all share the pixels. One that is loaded already arrives within the
    /// call. If the load fails, `onFailure` is called instead, and the path counts as loading until it is released.
    virtual void requestBitmap(const std::string& path, Callback<display::Picture&> callback = {},
                               Callback<> onFailure = {}) = 0;
    /// Likewise, but all callers get the one loaded object: an animated clip for a ".clip" file, which plays on the
    /// frame scheduler, else a picture. A load that fails never calls back.
    virtual void requestDisplayObject(const std::string& path, Callback<display::DisplayObject&> callback = {}) = 0;
    /// Forgets the path's waiting callers and its loaded item.
    virtual void release(const std::string& path) = 0;
    /// Forgets only that callback's requests for the path.
    virtual void release(const std::string& path, const core::CallbackTarget& callback) = 0;

    /// Whether the file exists. Takes a path without placeholders, or a result of `getAssetPath`.
    virtual bool hasKey(const std::string& path) = 0;
    /// The location from which the path can be loaded.
    virtual std::string getAssetPath(const std::string& path) = 0;
    /// The device's folder, with its slash.
    virtual const std::string& device() const = 0;
    /// Forgets earlier look-ups, so that newly installed files are found.
    virtual void flushCache() = 0;
};

}  // namespace assets
