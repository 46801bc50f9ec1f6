// The platform-folders plugin (app-library side, on QStandardPaths), registered by the plugin registrant
// under "platform_folders". Methods answer a path text, or nil when the platform has no such folder:
// "getTemporaryPath", "getApplicationSupportPath", "getApplicationDocumentsPath", "getApplicationCachePath",
// "getLibraryPath", "getDownloadsPath".
#pragma once

#include "plugin.h"

namespace korvel {

std::unique_ptr<plugins::Plugin> makePlatformFoldersPlugin();

}  // namespace korvel
