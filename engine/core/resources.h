#pragma once
// Resources load by path under the asset roots ("Levels/Map1/Level1", "Sprites/dog.svg"): the path is
// tried as given and then with each extension a loader registered. Loaded resources are cached by path.
// A missing resource gives nullptr and a warning. Modules register loaders for their kinds (prefab
// documents and text here; sprites, audio clips and skeletons in their modules).

#include "engine/core/fields.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// Base of every loadable resource.
class Asset {
public:
    virtual ~Asset() = default;
    /// The path the resource was loaded by.
    const std::string& Path() const { return path_; }
    /// The file it was read from.
    const std::string& File() const { return file_; }
    /// Sets the path and file (loaders call this).
    void SetOrigin(std::string path, std::string file) {
        path_ = std::move(path);
        file_ = std::move(file);
    }

private:
    std::string path_, file_;
};

/// A text file (JSON, JSON Lines, plain text).
class TextAsset final : public Asset {
public:
    std::string text;
};

/// A parsed prefab or scene document. Instantiate it through engine::Instantiate.
class Prefab final : public Asset {
public:
    Json document;
};

/// Progress of an asynchronous load.
class ResourceRequest {
public:
    /// 0 to 1.
    float Progress() const { return progress_; }
    /// True once the asset (or its absence) is known.
    bool IsDone() const { return done_; }
    /// The loaded asset, or nullptr when missing or not done.
    std::shared_ptr<Asset> GetAsset() const { return asset_; }
    /// Typed access to the loaded asset.
    template <class T> std::shared_ptr<T> As() const { return std::dynamic_pointer_cast<T>(asset_); }

private:
    friend struct ResourceRequestAccess;
    float progress_ = 0;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};

namespace Resources {

/// Loads a file into an asset; returns nullptr (after logging why) when the file cannot be used.
using Loader = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& path)>;

void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
std::shared_ptr<Asset> Load(std::string_view path, const std::type_info& type);
std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const std::type_info& type);

/// Registers a loader for asset type T and file extensions (".json"); later registrations win.
template <class T> void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
    RegisterLoader(std::type_index(typeid(T)), std::move(extensions), std::move(loader));
}

/// Loads (or returns the cached) asset of type T by path; nullptr with a warning when missing.
template <class T> std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path, typeid(T)));
}
/// Like Load, without the warning when missing.
std::shared_ptr<Asset> TryLoad(std::string_view path, const std::type_info& type);
/// Starts an asynchronous load; the request finishes over the next frames.
template <class T> std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
    return LoadAsync(path, typeid(T));
}
/// Advances pending asynchronous loads (the frame loop calls this once per frame).
void Poll();
/// The file a path resolves to for type T's extensions, if any.
std::optional<std::string> Resolve(std::string_view path, const std::type_info& type);
/// True when a file exists for the path (any extension of the type).
bool Exists(std::string_view path, const std::type_info& type);
/// Replaces the asset roots searched in order (default: the source assets, then the build's).
void SetRoots(std::vector<std::string> roots);
/// The asset roots.
const std::vector<std::string>& Roots();
/// Drops every cached asset.
void ClearCache();
/// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::string& file);

} // namespace Resources
} // namespace engine
