// Unpacking the app archive into the application-support folder.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

namespace korvel {

// Where the app archive and its hash come from: the Qt resources ":/app/app.zip" and ":/app/app.zip.hash",
// or, when the environment variable KORVEL_APP_ARCHIVE names a file (used by tests), that file and the
// file beside it with ".hash" appended.
struct ArchiveSource {
    QString name;  // as printed
    QString archivePath;
    QString hashPath;
};

ArchiveSource appArchiveSource();

// Writes every entry of the ZIP archive `bytes` below `targetDir` (which must exist). Entries whose path
// would leave the folder (absolute or with ".." reaching above it) and symbolic links whose target lies
// outside it are skipped with a diagnostic line; returns how many entries were skipped. Throws KorvelError
// when the archive cannot be read or an entry cannot be written.
int unpackZip(const QByteArray& bytes, const QString& targetDir);

// Unpacks `source` into `appSupportDir`/korvel/app unless the hash stored there equals the archive's
// (non-empty) hash; a partly written folder is deleted on error. Returns the folder; throws KorvelError.
QString extractAppArchive(const ArchiveSource& source, const QString& appSupportDir);

// Asks the platform-folders plugin for the application-support folder, then runs extractAppArchive on a
// worker thread. The continuations run on `context`'s thread.
void extractAssetZip(QObject* context, std::function<void(const QString& folder)> onDone,
                     std::function<void(const QString& error)> onError);

// "H:MM:SS.uuuuuu".
QString formatElapsed(qint64 microseconds);

}  // namespace korvel
