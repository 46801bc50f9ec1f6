/*
 * Turns a ZIP archive held in memory into a folder tree on disk and hands the folder's path on
 * through continuations. extractAssetZip asks a plugin for the base folder, picks the source with
 * appArchiveSource and moves the work to the global thread pool, where extractAppArchive decides
 * by hash whether unpackZip has to run. Failures travel as exceptions up to the worker's lambda,
 * which turns them into text for onError. The hash file is written last, so it stands for a
 * finished unpack.
 */
#include "bootstrap/asset_zip.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <memory>

#include "bootstrap/plugin_call.h"
#include "protocol/korvel_error.h"

namespace korvel {

namespace {

// The text enters the exception as UTF-8, which is why the handlers below decode what() with
// fromUtf8.
[[noreturn]] void fail(const QString& text) { throw KorvelError(text.toStdString()); }

// An unreadable file and an empty one both give an empty string, which extractAppArchive takes as
// no match. Trimming lets a hash that ends in a newline equal one that does not.
QString readTrimmed(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Compares text only, so both paths must be absolute and cleaned first. The added slash keeps
// siblings out: with root "/d/app", "/d/app/x" is inside and "/d/app2/x" is not.
bool isInside(const QString& root, const QString& cleanedPath) {
    return cleanedPath == root || cleanedPath.startsWith(root + u'/');
}

// zip_discard frees the archive without writing anything back; through the unique_ptr in unpackZip
// it also runs when fail throws in mid-loop.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

QByteArray readEntry(zip_t* archive, zip_uint64_t index, const QString& name) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) fail(QStringLiteral("cannot open entry %1: %2").arg(name, QString::fromUtf8(zip_strerror(archive))));
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            // The message belongs to `file`, so it is copied before zip_fclose frees it. Closing
            // comes before fail because nothing else would release the handle after the throw.
            const QString error = QString::fromUtf8(zip_file_strerror(file));
            zip_fclose(file);
            fail(QStringLiteral("cannot read entry %1: %2").arg(name, error));
        }
        if (n == 0) break;
        data.append(buffer, qsizetype(n));
    }
    zip_fclose(file);
    return data;
}

}  // namespace

ArchiveSource appArchiveSource() {
    const QString overridePath = qEnvironmentVariable("KORVEL_APP_ARCHIVE");
    if (!overridePath.isEmpty()) return {overridePath, overridePath, overridePath + QStringLiteral(".hash")};
    return {QStringLiteral("app/app.zip"), QStringLiteral(":/app/app.zip"), QStringLiteral(":/app/app.zip.hash")};
}

int unpackZip(const QByteArray& bytes, const QString& targetDir) {
    const QString root = QDir::cleanPath(QDir(targetDir).absolutePath());
    // libzip reads no bytes at all as an empty archive; an app archive always has its central directory.
    if (bytes.isEmpty()) fail(QStringLiteral("not a valid ZIP archive: the archive is empty"));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the buffer with the caller: libzip reads straight from `bytes`,
    // which must stay unchanged until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* raw = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!raw) {
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        // A successful zip_open_from_source takes over the source; after a failed one it still has
        // to be freed here.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        fail(QStringLiteral("not a valid ZIP archive: ") + text);
    }
    zip_error_fini(&error);
    std::unique_ptr<zip_t, ZipCloser> archive(raw);

    int skipped = 0;
    const zip_int64_t count = zip_get_num_entries(raw, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(raw, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName) fail(QStringLiteral("cannot read entry %1: %2").arg(i).arg(QString::fromUtf8(zip_strerror(raw))));
        const QString name = QString::fromUtf8(rawName);
        // With root "/d/app", the name "a/../b" becomes "/d/app/b" and is kept, while "../x"
        // becomes "/d/x" and is skipped below.
        const QString path = QDir::cleanPath(root + u'/' + name);
        // A file entry must name something below the folder, not the folder itself.
        const bool isFolder = name.endsWith(u'/');
        if (name.startsWith(u'/') || !isInside(root, path) || (!isFolder && path == root)) {
            debugPrintText(QStringLiteral("Skipping archive entry outside the target folder: ") + name);
            ++skipped;
            continue;
        }
        if (isFolder) {
            if (!QDir().mkpath(path)) fail(QStringLiteral("cannot create folder ") + path);
            continue;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(raw, zip_uint64_t(i), 0, &opsys, &attributes);
        // Unix archives keep file type and permissions in the upper 16 bits: 0x81ED0000 gives
        // octal 100755, a regular file with mode 755. For other systems the mode stays 0, so the
        // entry is written as an ordinary file without chmod.
        const mode_t mode = opsys == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) : 0;

        const QString parent = QFileInfo(path).path();
        // An archive need not list a folder before the files in it, or at all.
        if (!QDir().mkpath(parent)) fail(QStringLiteral("cannot create folder ") + parent);
        const QByteArray data = readEntry(raw, zip_uint64_t(i), name);
        QFile::remove(path);  // never write through a link left by an earlier entry

        if (S_ISLNK(mode)) {
            const QString target = QString::fromUtf8(data);
            // A relative target counts from the link's own folder: for a link in "/d/app/lib",
            // "../bin/x" resolves to "/d/app/bin/x", which is inside the root.
            const QString resolved = QDir::cleanPath(target.startsWith(u'/') ? target : parent + u'/' + target);
            if (target.isEmpty() || !isInside(root, resolved)) {
                debugPrintText(QStringLiteral("Skipping symbolic link pointing outside the target folder: %1 -> %2")
                                   .arg(name, target));
                ++skipped;
                continue;
            }
            if (::symlink(data.constData(), QFile::encodeName(path).constData()) != 0)
                fail(QStringLiteral("cannot create link %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
            continue;
        }
        QFile out(path);
        // NewOnly makes open fail when something still stands at the path, such as a folder that
        // remove could not delete.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(data) != data.size())
            fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
        out.close();
        // One execute bit is enough to apply the stored permissions, with owner write added: 0555
        // becomes 0755. Other files keep the permissions they were created with.
        if (mode & 0111) ::chmod(QFile::encodeName(path).constData(), (mode & 0777) | 0200);
    }
    return skipped;
}

// Hours are neither padded nor wrapped, the other fields are both: 3723004005 gives
// "1:02:03.004005".
QString formatElapsed(qint64 microseconds) {
    const qint64 hours = microseconds / 3600000000LL;
    const qint64 minutes = microseconds / 60000000LL % 60;
    const qint64 seconds = microseconds / 1000000LL % 60;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(microseconds % 1000000LL, 6, 10, QLatin1Char('0'));
}

QString extractAppArchive(const ArchiveSource& source, const QString& appSupportDir) {
    const QString folder = QDir::cleanPath(appSupportDir + QStringLiteral("/korvel/app"));
    const QString hashFile = folder + QStringLiteral("/.hash");
    const QString expectedHash = readTrimmed(source.hashPath);

    QDir dir(folder);
    if (dir.exists()) {
        const QString storedHash = readTrimmed(hashFile);
        // After an interrupted unpack there is no hash file, so the stored hash is empty and the
        // folder is rebuilt. An archive without a hash is unpacked on every call, since an empty
        // expected hash is not accepted as a match.
        if (!storedHash.isEmpty() && storedHash == expectedHash) {
            debugPrintText(QStringLiteral("Application archive already unpacked to ") + folder);
            return folder;
        }
        dir.removeRecursively();
    }

    debugPrintText(QStringLiteral("extractAssetOrFile directory: ") + folder);
    if (!QDir().mkpath(folder)) fail(QStringLiteral("Cannot create folder ") + folder);
    debugPrintText(QStringLiteral("Start unpacking archive: ") + source.name);
    QElapsedTimer stopwatch;
    stopwatch.start();
    try {
        QFile archive(source.archivePath);
        if (!archive.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1: %2").arg(source.archivePath, archive.errorString()));
        unpackZip(archive.readAll(), folder);
    } catch (const std::exception& e) {
        debugPrintText(QStringLiteral("Error unpacking archive: ") + QString::fromUtf8(e.what()));
        QDir(folder).removeRecursively();
        throw;
    }
    debugPrintText(QStringLiteral("Finished unpacking application archive in ") +
                   formatElapsed(stopwatch.nsecsElapsed() / 1000));
    debugPrintText(QStringLiteral("Writing hash file: %1, hash: %2").arg(hashFile, expectedHash));
    QFile out(hashFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(expectedHash.toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1: %2").arg(hashFile, out.errorString()));
    return folder;
}

void extractAssetZip(QObject* context, std::function<void(const QString&)> onDone,
                     std::function<void(const QString&)> onError) {
    callPlugin(
        QStringLiteral("platform_folders"), QStringLiteral("getApplicationSupportPath"), {},
        [context = QPointer<QObject>(context), onDone, onError](const QVariant& value) {
            const QString supportDir = value.toString();
            if (supportDir.isEmpty()) return onError(QStringLiteral("The platform has no application-support folder"));
            const ArchiveSource source = appArchiveSource();
            QThreadPool::globalInstance()->start([context, onDone, onError, source, supportDir] {
                QString folder, error;
                try {
                    folder = extractAppArchive(source, supportDir);
                } catch (const std::exception& e) {
                    error = QString::fromUtf8(e.what());
                }
                // Queued to the context's event loop, so the continuations do not run on the pool
                // thread. An empty error text is what marks success.
                QMetaObject::invokeMethod(
                    context.data(),
                    [onDone, onError, folder, error] { error.isEmpty() ? onDone(folder) : onError(error); },
                    Qt::QueuedConnection);
            });
        },
        onError);
}

}  // namespace korvel
