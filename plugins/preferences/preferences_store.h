// The preferences store: text values under text keys, kept byte for byte (no key rewriting), in one JSON
// file replaced atomically (QSaveFile). The file is read once, on first use; writes are gathered for a
// short moment (the first change of a burst is saved at once, the rest together at the end of the moment),
// and always saved before the store goes away.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <map>
#include <optional>

namespace korvel::plugins {

class PreferencesStore : public QObject {
public:
    // `path`: the JSON file (created on the first save).
    explicit PreferencesStore(QString path, QObject* parent = nullptr);
    ~PreferencesStore() override;

    // The default file: "preferences.json" in the application's data folder.
    static QString defaultPath();

    std::optional<QString> get(const QString& key);
    bool contains(const QString& key);
    // Keys in the store's order (sorted by their UTF-16 code units) that start with `prefix`.
    QStringList keys(const QString& prefix = {});
    void set(const QString& key, const QString& value);
    bool remove(const QString& key);
    // Removes the keys that start with `prefix` (all of them for an empty prefix).
    void clear(const QString& prefix = {});

    // Writes pending changes now. Gives the error text, or none.
    std::optional<QString> flush();
    // The last load or save error, if any.
    const std::optional<QString>& lastError() const { return lastError_; }
    const QString& path() const { return path_; }

    // Milliseconds that writes are gathered before a save.
    static constexpr int kSaveDelayMs = 50;

private:
    void load();
    void changed();

    QString path_;
    bool loaded_ = false;
    std::map<QString, QString> values_;
    QTimer saveTimer_;
    QElapsedTimer lastSave_;
    std::optional<QString> lastError_;
};

}  // namespace korvel::plugins
