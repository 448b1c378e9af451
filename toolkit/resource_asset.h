#pragma once
// ResourceAsset<T>: a resource handle that loads by path on first use, and again whenever the asset is
// missing (a failed load is retried on the next read).

#include "engine/core/resources.h"

#include <memory>
#include <string>

namespace toolkit {

template <class T> class ResourceAsset {
public:
    explicit ResourceAsset(std::string resourcePath) : path(std::move(resourcePath)) {}

    /// The asset, loading it when it is not loaded yet; null (with a warning) when it does not exist.
    std::shared_ptr<T> Value() {
        if (!asset) asset = engine::Resources::Load<T>(path);
        return asset;
    }

    std::string path;
    std::shared_ptr<T> asset;
};

} // namespace toolkit
