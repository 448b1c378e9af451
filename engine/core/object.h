#pragma once
// Every scene object and component is an Object. Other code keeps them only through Ref<T>: a weak
// handle that reads as empty once its target is destroyed: a destroyed object compares equal to null, so
// "if (ref)" asks whether it still exists, and no raw pointer outlives a frame.

#include <memory>
#include <string>

namespace engine {

/// Shared liveness flag between an object and every Ref to it.
struct Lifetime {
    bool alive = true;
};

/// Base of game objects and components: a name and a liveness flag.
class Object {
public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifetime_->alive = false; }

    /// The liveness flag Refs share.
    const std::shared_ptr<Lifetime>& GetLifetime() const { return lifetime_; }
    /// False once destruction has begun (references read empty from then on).
    bool IsAlive() const { return lifetime_->alive; }

protected:
    /// Marks the object as gone for every Ref, before its memory is released.
    void MarkDead() { lifetime_->alive = false; }

private:
    std::shared_ptr<Lifetime> lifetime_;
};

/// A weak handle to an Object (or to an interface an Object implements). Empty once the target dies.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT: a Ref reads like a nullable pointer
    /// A handle to `target`, whose liveness is tracked by `owner` (the object the pointer lives in).
    Ref(T* target, const Object* owner)
        : ptr_(target), life_(target && owner ? owner->GetLifetime() : nullptr) {}
    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U* target)
        : Ref(static_cast<T*>(target), target) {} // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.RawUnchecked()), life_(other.LifetimeUnchecked()) {} // NOLINT

    /// The target, or nullptr when empty or destroyed.
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when both refer to the same live target, or both are empty.
    template <class U> bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    /// True when both refer to the same target (live or not).
    bool SameTarget(const Ref& o) const { return ptr_ == o.ptr_; }
    /// Forgets the target.
    void Reset() { *this = Ref(); }

    T* RawUnchecked() const { return ptr_; }
    const std::shared_ptr<Lifetime>& LifetimeUnchecked() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

} // namespace engine
