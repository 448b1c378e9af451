#pragma once
// Handlers with identity. A delegate bound to (object, method) equals every other delegate built from
// the same object and method, so a component can subscribe `Delegate(this, &Me::OnEvent)` when enabled
// and unsubscribe a freshly built one when disabled. A delegate around a lambda equals only its copies.
// A delegate whose object is an engine object (or offers GetLifetime()) does nothing once the object is
// gone, so a handler left behind by a destroyed owner is never called into freed memory.

#include "engine/core/object.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Core {

namespace detail {
template <class T>
concept HasLifetime = requires(const T* t) {
    { t->GetLifetime() } -> std::convertible_to<std::shared_ptr<engine::Lifetime>>;
};
std::uint64_t NextDelegateSerial();
/// The C++ name of `type` as logs print it: demangled, without the game's folder namespaces.
std::string DemangledName(const std::type_info& type);
} // namespace detail

template <class... Args> class Delegate {
public:
    Delegate() = default;

    /// Calls `method` on `target`; equal to any delegate of the same target and method.
    template <class T, class M>
    requires std::is_base_of_v<M, T> Delegate(T* target, void (M::*method)(Args...))
        : object_(static_cast<M*>(target)), type_(&typeid(M)) {
        static_assert(sizeof method <= sizeof(method_), "member function pointer larger than expected");
        std::memcpy(method_.data(), &method, sizeof method);
        // A plain function pointer and the stored bytes: copying a delegate allocates nothing.
        invoke_ = [](const Delegate& self, Args... args) {
            void (M::*bound)(Args...);
            std::memcpy(&bound, self.method_.data(), sizeof bound);
            (static_cast<M*>(self.object_)->*bound)(std::forward<Args>(args)...);
        };
        if constexpr (detail::HasLifetime<T>) lifetime_ = target->GetLifetime();
    }

    /// Calls any callable; equal only to copies of this delegate.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> &&
             !std::is_same_v<std::decay_t<F>, Delegate>) explicit Delegate(F function)
        : callable_(std::make_shared<std::function<void(Args...)>>(std::move(function))),
          serial_(detail::NextDelegateSerial()) {
        invoke_ = [](const Delegate& self, Args... args) { (*self.callable_)(std::forward<Args>(args)...); };
    }

    /// Runs the handler (nothing when empty or when its object is gone).
    void operator()(Args... args) const {
        if (invoke_ == nullptr || (lifetime_ && !lifetime_->alive)) return;
        invoke_(*this, std::forward<Args>(args)...);
    }
    /// True when the delegate holds a handler.
    explicit operator bool() const { return invoke_ != nullptr; }
    /// Same object and method, or copies of the same callable.
    bool operator==(const Delegate& other) const {
        if (serial_ != 0 || other.serial_ != 0) return serial_ == other.serial_;
        return object_ != nullptr && object_ == other.object_ && type_ == other.type_ &&
               method_ == other.method_;
    }
    /// The object the handler is bound to, or null for a callable.
    const void* Target() const { return object_; }
    /// Text for logs: the bound type, or "callable".
    std::string ToString() const {
        return type_ != nullptr ? detail::DemangledName(*type_) + " handler" : "callable";
    }

private:
    void (*invoke_)(const Delegate&, Args...) = nullptr;
    void* object_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::shared_ptr<std::function<void(Args...)>> callable_;
    std::uint64_t serial_ = 0;
    std::shared_ptr<engine::Lifetime> lifetime_;
};

/// A handler without arguments.
using Action = Delegate<>;

} // namespace Core
