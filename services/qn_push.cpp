/*
 * Keeps the first live component as the shared instance and, after a delay, checks a stored key to
 * see whether the scene's promoted link was followed.
 */
#include "services/qn_push.h"

#include "toolkit/rw_player_prefs.h"

namespace services {

void QN_Push::Awake() {
    if (!instance) instance = engine::Ref<QN_Push>(this);
}

void QN_Push::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

std::string QN_Push::DownloadedKey() const {
    // The marker stays in the key: a link ending in "?id=com.example" gives "?id=com.example".
    std::size_t id = adr_LinkPush.find("?id=");
    return id == std::string::npos ? std::string() : adr_LinkPush.substr(id);
}

void QN_Push::Start() {
    Invoke("CheckDownloaded", 2.0f, [this] {
        std::string key = DownloadedKey();
        isGameDownloaded = !key.empty() && RW::Tools::RWPlayerPrefs::HasKey(key);
    });
}

} // namespace services
