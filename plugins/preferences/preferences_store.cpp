/*
 * Keeps the preferences in a sorted map that mirrors a JSON file. Reads and changes first call
 * load, which does its work once; changes then go through changed, which either calls flush at
 * once or leaves it to a timer. Each save writes the whole map, not just the changed entries. The
 * timer needs a running event loop in the store's thread.
 */
#include "preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace korvel::plugins {

PreferencesStore::PreferencesStore(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {
    saveTimer_.setSingleShot(true);
    connect(&saveTimer_, &QTimer::timeout, this, [this] { flush(); });
}

PreferencesStore::~PreferencesStore() {
    // A running timer means that changes are still waiting to be written.
    if (saveTimer_.isActive()) flush();
}

QString PreferencesStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
}

void PreferencesStore::load() {
    if (loaded_) return;
    // Set before the file is touched, so a missing, unreadable or damaged file is tried only once.
    loaded_ = true;
    QFile file(path_);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        lastError_ = QStringLiteral("Could not read the preferences from ") + path_;
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Keep the unreadable file for inspection instead of overwriting it with the next save.
        lastError_ = QStringLiteral("The preferences file %1 is not valid JSON; it was moved to %1.bad").arg(path_);
        // QFile::rename does not replace an existing file, so an older .bad copy has to go first.
        QFile::remove(path_ + QStringLiteral(".bad"));
        QFile::rename(path_, path_ + QStringLiteral(".bad"));
        return;
    }
    // Entries whose value is not a string are skipped.
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString()) values_.emplace(it.key(), it.value().toString());
}

std::optional<QString> PreferencesStore::get(const QString& key) {
    load();
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool PreferencesStore::contains(const QString& key) {
    load();
    return values_.count(key) != 0;
}

QStringList PreferencesStore::keys(const QString& prefix) {
    load();
    QStringList result;
    // The map is sorted, so keys sharing a prefix lie side by side: with "a.x", "b.x", "b.y" and
    // "c", the prefix "b." starts at "b.x" and stops at "c". An empty prefix covers the whole map.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.startsWith(prefix); ++it)
        result.append(it->first);
    return result;
}

void PreferencesStore::set(const QString& key, const QString& value) {
    load();
    values_[key] = value;
    changed();
}

bool PreferencesStore::remove(const QString& key) {
    load();
    if (!values_.erase(key)) return false;
    changed();
    return true;
}

void PreferencesStore::clear(const QString& prefix) {
    load();
    auto it = values_.lower_bound(prefix);
    auto end = it;
    while (end != values_.end() && end->first.startsWith(prefix)) ++end;
    // Nothing matched, so no save is started.
    if (it == end) return;
    values_.erase(it, end);
    changed();
}

void PreferencesStore::changed() {
    // The first change is saved at once; changes that follow within the delay are saved together at its end.
    if (saveTimer_.isActive()) return;
    // With a save at 0 ms, a change at 20 ms starts the timer for the remaining 30 ms, one at 40
    // ms finds it running, and both are written at 50 ms. The clock is invalid until the first
    // flush.
    if (!lastSave_.isValid() || lastSave_.elapsed() >= kSaveDelayMs)
        flush();
    else
        saveTimer_.start(int(kSaveDelayMs - lastSave_.elapsed()));
}

std::optional<QString> PreferencesStore::flush() {
    // This save covers whatever the timer was waiting to write.
    saveTimer_.stop();
    // Before the first load the map is empty without saying anything about the file; writing it
    // would wipe the stored values.
    if (!loaded_) return std::nullopt;
    lastSave_.start();
    QJsonObject object;
    for (const auto& [k, v] : values_) object.insert(k, v);
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    // Data goes to a temporary file that replaces the real one only on commit; if a step fails,
    // the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) < 0 ||
        !file.commit()) {
        lastError_ = QStringLiteral("Could not write the preferences to ") + path_;
        return lastError_;
    }
    return std::nullopt;
}

}  // namespace korvel::plugins
