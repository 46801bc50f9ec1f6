/*
 * Turns a page's font map into a queue and works through it one font at a time, from disk or over
 * HTTP, until the completion callback runs. loadFonts builds the queue and loadNext walks it; each
 * loader reports through its callback, which starts the next entry. Both loaders end in
 * registerFont, the one place that touches Qt's font tables. The process-wide registry is
 * consulted in loadNext only, so calling a loader directly neither checks nor marks a pair.
 */
#include "user_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>
#include <unordered_set>
#include <vector>

#include "protocol/debug_print.h"
#include "protocol/qt_text.h"

namespace korvel {

namespace {

std::unordered_set<std::string>& registry() {
    static std::unordered_set<std::string> pairs;
    return pairs;
}

QNetworkAccessManager& network() {
    static QNetworkAccessManager* manager = new QNetworkAccessManager();  // lives as long as the process
    return *manager;
}

// Gives an error text, or none on success. A substitution is added only when the file doesn't
// declare the page's name itself: if "Brand" is asked for and the file declares "Inter", Brand is
// mapped to Inter.
std::optional<std::string> registerFont(const QString& family, const QByteArray& bytes) {
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    if (id < 0) return "Font data of " + family.toStdString() + " is not a font";
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty() && !families.contains(family)) QFont::insertSubstitutions(family, families);
    return std::nullopt;
}

struct PendingFont {
    QString family;
    QString source;
};

// The shared queue stays alive through the callbacks, as a reply can arrive long after loadFonts
// has returned. File fonts call back before returning, so a run of them nests one call deeper per
// font.
void loadNext(std::shared_ptr<std::vector<PendingFont>> queue, std::size_t index, AssetContext assets,
              std::function<void()> done) {
    for (; index < queue->size(); ++index) {
        const PendingFont& f = (*queue)[index];
        const std::string key = f.family.toStdString() + f.source.toStdString();
        // Inserting both tests and marks the pair; a repeat moves on to the next entry without a
        // callback.
        if (!registry().insert(key).second) continue;
        const ImageSource src = resolveAssetSrc(f.source, assets);
        const QString family = f.family;
        auto next = [queue, index, assets, done, family](std::optional<std::string> error) {
            if (error) debugPrint([&] { return "Error loading font " + family.toStdString() + ": " + *error; });
            loadNext(queue, index + 1, assets, done);
        };
        if (src.kind == ImageSource::Kind::Url) {
            UserFonts::loadFontFromUrl(family, src.url, next);
            return;  // continues from the reply
        }
        UserFonts::loadFontFromFile(family, src.path, next);
        return;
    }
    if (done) done();
}

}  // namespace

void UserFonts::loadFontFromFile(const QString& family, const QString& path, Done done) {
    debugPrint([&] { return "Load font from file: " + path.toStdString(); });
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        done("Failed to read font file " + path.toStdString() + ": " + file.errorString().toStdString());
        return;
    }
    if (auto error = registerFont(family, file.readAll())) {
        done(error);
        return;
    }
    debugPrint([&] { return "Font loaded from file: " + path.toStdString(); });
    done(std::nullopt);
}

void UserFonts::loadFontFromUrl(const QString& family, const QUrl& url, Done done) {
    debugPrint([&] { return "Load font from URL: " + url.toString().toStdString(); });
    QNetworkReply* reply = network().get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, family, url, done] {
        reply->deleteLater();
        // Without an HTTP response the attribute is invalid and converts to 0, so network errors
        // take the failure branch too.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200) {
            done("Failed to load font " + url.toString().toStdString());
            return;
        }
        if (auto error = registerFont(family, reply->readAll())) {
            done(error);
            return;
        }
        debugPrint([&] { return "Font loaded from URL: " + url.toString().toStdString(); });
        done(std::nullopt);
    });
}

void UserFonts::loadFonts(const Value& fonts, const AssetContext& assets, std::function<void()> done) {
    auto queue = std::make_shared<std::vector<PendingFont>>();
    if (fonts.isMap())
        for (const auto& [k, v] : *fonts.asMap())
            if (!v.isNil())
                queue->push_back({toQString(k.isString() ? k.asString() : k.toString()),
                                  toQString(v.isString() ? v.asString() : v.toString())});
    // An empty queue, as from a value that isn't a map, calls done at once.
    loadNext(queue, 0, assets, std::move(done));
}

bool UserFonts::isRegistered(const QString& family, const QString& source) {
    // The key must be joined exactly as in loadNext.
    return registry().count(family.toStdString() + source.toStdString()) > 0;
}

// Fonts and substitutions already given to Qt stay in place.
void UserFonts::resetRegistry() { registry().clear(); }

}  // namespace korvel
