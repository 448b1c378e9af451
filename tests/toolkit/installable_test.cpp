/*
 * Checks that an installed provider answers until it is replaced, uninstalled or destroyed.
 */
#include "toolkit/installable.h"

#include <gtest/gtest.h>

#include <memory>

using toolkit::Installable;

namespace {

class Service : public Installable<Service> {
public:
    virtual int Answer() const = 0;

protected:
    // Protected and not virtual, so a provider cannot be deleted through a Service pointer.
    ~Service() = default;
};

class Provider final : public engine::Object, public Service {
public:
    explicit Provider(int answer) : answer_(answer) {}
    int Answer() const override { return answer_; }

private:
    int answer_;
};

// Passes the provider twice, as the Service to call and as the engine::Object whose lifetime the
// reference follows.
engine::Ref<Service> RefTo(Provider& p) {
    return engine::Ref<Service>(&p, &p);
}

TEST(Installable, AProviderUninstallsOnlyItselfAndADestroyedOneReadsAsAbsent) {
    Provider first(1), second(2);
    EXPECT_EQ(Service::Current(), nullptr);
    Service::Install(RefTo(first));
    Service::Install(RefTo(second));
    ASSERT_NE(Service::Current(), nullptr);
    EXPECT_EQ(Service::Current()->Answer(), 2) << "the last one installed answers";
    // The first provider is no longer current, so this must not remove the second.
    Service::Uninstall(&first);
    EXPECT_EQ(Service::Current(), &second) << "a provider that was replaced leaves its successor installed";
    {
        auto gone = std::make_unique<Provider>(3);
        // Leaving the block destroys the provider without an Uninstall, and the reference then
        // reads as null.
        Service::Install(RefTo(*gone));
    }
    EXPECT_EQ(Service::Current(), nullptr) << "a destroyed provider never answers";
    Service::Install(RefTo(second));
    Service::Uninstall(&second);
    EXPECT_EQ(Service::Current(), nullptr);
}

} // namespace
