#include "services/storage_paths.h"

#include <QDir>
#include <QStandardPaths>

#include "protocol/korvel_error.h"

namespace korvel {

namespace {

struct Folder {
    const char* method;
    QStandardPaths::StandardLocation location;
    const char* what;  // for the error text
    bool optional;     // none instead of an error when the desktop has no such folder
};

constexpr Folder kFolders[] = {
    {"get_application_cache_directory", QStandardPaths::CacheLocation, "application cache", false},
    {"get_application_documents_directory", QStandardPaths::DocumentsLocation, "application documents", false},
    {"get_application_support_directory", QStandardPaths::AppDataLocation, "application support", false},
    {"get_downloads_directory", QStandardPaths::DownloadLocation, "downloads", true},
    {"get_library_directory", QStandardPaths::AppConfigLocation, "library", false},
    {"get_temporary_directory", QStandardPaths::TempLocation, "temporary", false},
};

Value folder(const Folder& f) {
    const QString path = QStandardPaths::writableLocation(f.location);
    // Folders of the user's desktop (downloads) count only when they exist; the application's own are
    // created by whoever writes into them.
    if (path.isEmpty() || (f.optional && !QDir(path).exists())) {
        if (f.optional) return Value();
        throw KorvelError(std::string("Unable to get ") + f.what + " directory");
    }
    return QDir::cleanPath(path).toStdString();
}

}  // namespace

void StoragePaths::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    for (const Folder& f : kFolders) {
        if (name != f.method) continue;
        reply.resolve(folder(f));
        return;
    }
    if (name == "get_console_log_filename") {
        reply.resolve(std::string(folder(kFolders[0]).asString()) + "/console.log");
    } else if (name == "get_external_cache_directories" || name == "get_external_storage_directories" ||
               name == "get_external_storage_directory") {
        reply.resolve(Value());
    } else {
        KorvelService::onMethod(name, args, reply);
    }
}

}  // namespace korvel
