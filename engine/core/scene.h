#pragma once
// Scenes load by name from "Scenes/<name>" documents ({"objects": [...]}), synchronously (at the end of
// the current frame) or asynchronously with progress. Loading replaces the active scene; objects kept
// with DontDestroyOnLoad live in a scene of their own and survive.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A set of root objects.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    /// The scene's name.
    const std::string& Name() const { return name_; }
    /// Root objects in order.
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    std::vector<GameObject*> roots_;
};

/// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    /// 0 to 1; holds at 0.9 while activation is not allowed.
    float Progress() const { return progress_; }
    /// True once the scene is active (or the load failed).
    bool IsDone() const { return done_; }
    /// True when the load failed (the previous scene stays).
    bool Failed() const { return failed_; }
    /// When false, the load stops at 0.9 and waits.
    bool allowSceneActivation = true;

private:
    friend class World;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

namespace SceneManager {
/// Replaces the active scene at the end of this frame.
void LoadScene(const std::string& name);
/// Loads a scene over the next frames, reporting progress; activates it when allowed.
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
/// Replaces the active scene now; false (with an error log) when its document cannot be loaded.
bool LoadSceneNow(const std::string& name);
/// The active scene.
Scene& GetActiveScene();
} // namespace SceneManager

} // namespace engine
