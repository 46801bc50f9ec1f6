/*
 * Answers requests for standard folders by looking the method name up in a table and asking
 * QStandardPaths for the writable location. Arguments are ignored, and each call gets exactly one
 * reply.
 */
#include "bootstrap/platform_folders_plugin.h"

#include <QStandardPaths>

namespace korvel {

namespace {

class PlatformFoldersPlugin final : public plugins::Plugin {
public:
    PlatformFoldersPlugin() : Plugin(QStringLiteral("platform_folders")) {}

    void invoke(const QString& method, const QVariantMap&, plugins::Reply reply) override {
        static const std::pair<const char16_t*, QStandardPaths::StandardLocation> table[] = {
            {u"getTemporaryPath", QStandardPaths::TempLocation},
            {u"getApplicationSupportPath", QStandardPaths::AppDataLocation},
            {u"getApplicationDocumentsPath", QStandardPaths::DocumentsLocation},
            {u"getApplicationCachePath", QStandardPaths::CacheLocation},
            {u"getLibraryPath", QStandardPaths::AppConfigLocation},
            {u"getDownloadsPath", QStandardPaths::DownloadLocation},
        };
        for (const auto& [name, location] : table) {
            // Names must match exactly, case included.
            if (method != QStringView(name)) continue;
            const QString path = QStandardPaths::writableLocation(location);
            // A missing location is still a success, with a null value; extractAssetZip sees it as
            // an empty string and reports the error itself.
            return reply(plugins::MethodResult::success(path.isEmpty() ? QVariant() : QVariant(path)));
        }
        // Reached only when no table row matched.
        reply(notImplemented(method));
    }
};

}  // namespace

std::unique_ptr<plugins::Plugin> makePlatformFoldersPlugin() { return std::make_unique<PlatformFoldersPlugin>(); }

}  // namespace korvel
