#pragma once
// QN_Push: the older single-promotion holder. Its link, icon and name are scene settings; 2 s after it
// starts it notes whether the promoted package was followed already (a stored key equal to the part of
// the link from "?id=" on). The first one created is `instance`.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

#include <string>

namespace services {

/// The single promoted game of a scene.
class QN_Push : public engine::Component {
public:
    /// The first holder created, or nullptr.
    static QN_Push* Instance() { return instance.Get(); }

    std::string adr_LinkPush, adr_LinkIconPush, adr_NameGamePush;
    int coinAddPush = 0;
    bool isGameDownloaded = false;

    /// The stored key of the promoted package: the link from "?id=" on (empty without one).
    std::string DownloadedKey() const;

    static void DescribeFields(engine::FieldList<QN_Push>& f) {
        f("adr_LinkPush", &QN_Push::adr_LinkPush)("adr_LinkIconPush", &QN_Push::adr_LinkIconPush)(
            "adr_NameGamePush", &QN_Push::adr_NameGamePush)("coinAddPush", &QN_Push::coinAddPush);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<QN_Push> instance;
};

} // namespace services
