#pragma once
// QN_Sale: the second more-games loader. Two seconds after it starts it takes the run's more-games list
// (the one download the cross-promotion data also reads) and appends each entry's link and icon to the
// facade's linkApp and linkIcon lists. One instance (`current`); a later copy destroys its own object.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace services {

/// Fills the facade's more-games lists.
class QN_Sale : public engine::Component {
public:
    /// The live loader, or nullptr.
    static QN_Sale* Current() { return current.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<QN_Sale> current;
};

} // namespace services
