// The page's view of its session: what the page, its navigator and its media watcher read from and report
// to the KorvelBackend that owns the page control. Rendering code goes through this narrow view instead of
// the whole session header.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/page_media.h"
#include "session/control.h"
#include "session/page_size_view_model.h"

namespace korvel {

class KorvelBackend;
struct KorvelBackendOptions;
class KorvelExtension;

// Owns a session made by makeBackend(); disposes it on destruction.
struct KorvelBackendDeleter {
    void operator()(KorvelBackend* backend) const;
};
using KorvelBackendOwner = std::unique_ptr<KorvelBackend, KorvelBackendDeleter>;
struct KorvelAppSettings;
// The session of an app widget: the options `configure` sets, then the app's own fields.
KorvelBackendOwner makeAppBackend(const KorvelAppSettings& settings,
                                  const std::function<void(KorvelBackendOptions&)>& configure);
ControlPtr backendPage(const KorvelBackend& backend);
const std::vector<std::shared_ptr<KorvelExtension>>& backendExtensions(const KorvelBackend& backend);

struct PageBackendState {
    bool showAppStartupScreen = false;
    std::string appStartupScreenMessage;
    bool loading = true;
    // The session's error text formatted with its error template; empty when there is none.
    std::string error;
    bool platformDark = false;
    PageSize pageSize;
    bool pageSizeKnown = false;
    PageMediaData media;
    // The session belongs to a nested app (it has the id of its hosting control).
    bool nested = false;
    std::string pageUri;
    std::string assetsDir;
    bool isPage = false;  // the control is the session's page
};

// The session of the control when it is a KorvelBackend, else null (test sessions).
KorvelBackend* pageBackendOf(const Control& control);
PageBackendState pageBackendState(KorvelBackend& backend, const Control* control = nullptr);

void reportPlatformBrightness(KorvelBackend& backend, bool dark);
void reportPageMedia(KorvelBackend& backend, const PageMediaData& media, Control* control);
void reportPageSize(KorvelBackend& backend, PageSize size, Control* control);
void reportRoute(KorvelBackend& backend, const std::string& route);

// Session change notifications; the id is for removal.
std::uint64_t addBackendListener(KorvelBackend& backend, std::function<void()> listener);
void removeBackendListener(KorvelBackend& backend, std::uint64_t id);

}  // namespace korvel
