// Writes ZIP archives for tests: regular files, folders and symbolic links, with any entry name.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvel::testing {

struct ZipEntry {
    std::string name;
    std::string content;  // for a link: its target
    bool symlink = false;
};

inline void writeZip(const QString& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip_open failed");
    for (const ZipEntry& e : entries) {
        // libzip copies nothing until zip_close: keep the bytes alive by handing it its own copy.
        // An empty buffer is not freed by libzip, so empty entries get no buffer at all.
        char* copy = nullptr;
        if (!e.content.empty()) {
            copy = static_cast<char*>(malloc(e.content.size()));
            memcpy(copy, e.content.data(), e.content.size());
        }
        zip_source_t* source = zip_source_buffer(archive, copy, e.content.size(), copy ? 1 : 0);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) throw std::runtime_error("zip_file_add failed: " + e.name);
        const zip_uint32_t mode = e.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, mode << 16);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace korvel::testing
