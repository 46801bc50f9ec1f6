#include "services/share_service.h"

#include <QFileInfo>
#include <array>

#include "protocol/korvel_error.h"
#include "services/facility.h"

namespace korvel {

namespace {

// Matched exactly, including case; other names are dropped without an error.
constexpr std::array<const char*, 20> kActivities{"postToFacebook",
                                                  "postToTwitter",
                                                  "postToWeibo",
                                                  "message",
                                                  "mail",
                                                  "print",
                                                  "copyToPasteboard",
                                                  "assignToContact",
                                                  "saveToCameraRoll",
                                                  "addToReadingList",
                                                  "postToFlickr",
                                                  "postToVimeo",
                                                  "postToTencentWeibo",
                                                  "airDrop",
                                                  "openInIBooks",
                                                  "markupAsPDF",
                                                  "sharePlay",
                                                  "collaborationInviteWithLink",
                                                  "collaborationCopyLink",
                                                  "addToHomeScreen"};

struct ShareFile {
    std::string path;
    QByteArray data;
    std::optional<std::string> mimeType;
};

// A share file from a map with "path", or "data" (bytes or a list of integers) and "mime_type".
std::optional<ShareFile> parseShareFile(const Value& v) {
    if (!v.isMap()) return std::nullopt;
    if (v["path"].isString()) return ShareFile{std::string(v["path"].asString()), {}, std::nullopt};
    const Value& data = v["data"];
    if (data.isNil()) return std::nullopt;
    ShareFile file;
    if (data.isBytes()) {
        const Bytes& b = data.asBytes();
        file.data = QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    } else if (data.isList()) {
        for (const Value& x : *data.asList()) {
            if (!x.isInt()) throw KorvelError("data must be Uint8List or List<int>");
            file.data.append(char(x.asInt()));
        }
    } else {
        throw KorvelError("data must be Uint8List or List<int>");
    }
    if (v["mime_type"].isString()) file.mimeType = v["mime_type"].asString();
    return file;
}

// The detour through QString uses Qt's idea of white space, which covers Unicode spaces as well as
// ASCII ones.
std::string trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Keeps the caller's order and any duplicates. When nothing matches, the result is nil rather than
// an empty list.
Value excludedActivities(const Value& v) {
    List result;
    if (v.isList())
        for (const Value& entry : *v.asList())
            for (const char* name : kActivities)
                if (entry.isString() && entry.asString() == name) result.emplace_back(name);
    return result.empty() ? Value() : Value(std::move(result));
}

// The share position is read (and malformed thumbnails fail) although the desktop has no use for them.
void readCommon(const Value& args) {
    (void)excludedActivities(args["excluded_cupertino_activities"]);
    // A thumbnail that is not a map is ignored, but a map has to parse, so a broken one stops the
    // request before anything is shared.
    if (args["preview_thumbnail"].isMap() && !parseShareFile(args["preview_thumbnail"]))
        throw KorvelError("preview_thumbnail has neither a path nor data");
}

}  // namespace

void ShareService::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    const Value& a = args.isMap() ? args : Value::nil();
    QVariantMap request;
    if (name == "share_text") {
        readCommon(a);
        const auto text = optionalString(a, "text");
        if (!text || text->empty()) throw KorvelError("Non-empty text is required");
        request.insert(QStringLiteral("text"), QString::fromStdString(*text));
    } else if (name == "share_uri") {
        readCommon(a);
        const auto uri = optionalString(a, "uri");
        if (!uri || uri->empty()) throw KorvelError("uri is required");
        request.insert(QStringLiteral("uri"), QString::fromStdString(*uri));
    } else if (name == "share_files") {
        readCommon(a);
        const Value& files = a["files"];
        if (!files.isList() || files.asList()->empty()) throw KorvelError("files must be a non-empty list");
        QVariantList paths;
        QStringList names;
        for (const Value& entry : *files.asList()) {
            const auto file = parseShareFile(entry);
            if (!file) throw KorvelError("Each file needs a path or data");
            std::string fileName =
                entry["name"].isString() ? trimmed(std::string(entry["name"].asString())) : std::string();
            if (fileName.empty() && !file->path.empty())
                fileName = trimmed(QFileInfo(QString::fromStdString(file->path)).fileName().toStdString());
            if (fileName.empty()) fileName = "shared_file";
            names.append(QString::fromStdString(fileName));
            paths.append(QString::fromStdString(file->path));
        }
        request.insert(QStringLiteral("files"), paths);
        request.insert(QStringLiteral("names"), names);
        if (const auto text = optionalString(a, "text"))
            request.insert(QStringLiteral("text"), QString::fromStdString(*text));
    } else {
        KorvelService::onMethod(name, args, reply);
        return;
    }
    if (const auto subject = optionalString(a, "subject"))
        request.insert(QStringLiteral("subject"), QString::fromStdString(*subject));
    if (const auto title = optionalString(a, "title"))
        request.insert(QStringLiteral("title"), QString::fromStdString(*title));

    const FacilityResult r = callFacility(QStringLiteral("share"), QStringLiteral("share"), request);
    if (r.ok() && r.value.typeId() == QMetaType::QVariantMap) {
        reply.resolve(fromVariant(r.value));
        return;
    }
    // No share facility on this desktop: say so instead of pretending the user shared.
    reply.resolve(map({{"status", "unavailable"}, {"raw", kUnavailable}}));
}

}  // namespace korvel
