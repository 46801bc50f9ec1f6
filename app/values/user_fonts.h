// The page's own fonts ("fonts": family name -> source). Each family-and-source pair is loaded once for
// the life of the process (the pair is registered before loading, so a failed one is not retried); a
// failure is logged and the next font loaded; the family then falls back to the default font.
//
// Loading registers the font's bytes with Qt's font database and makes the page's family name stand for
// the families the font file declares, so that a text style naming the page's family finds it.
// Everything runs on the GUI thread; URL fonts are fetched with an HTTP GET (status 200 required).
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>

#include "protocol/value.h"
#include "values/image_source.h"

namespace korvel {

class UserFonts {
public:
    // Called once with none on success or with the error text.
    using Done = std::function<void(std::optional<std::string> error)>;

    // Reads the file whole and registers it as family. Calls done before returning.
    static void loadFontFromFile(const QString& family, const QString& path, Done done);
    // Fetches the URL and registers the body as family; done is called when the reply has arrived.
    // A status other than 200 fails with "Failed to load font " followed by the URL.
    static void loadFontFromUrl(const QString& family, const QUrl& url, Done done);

    // Loads every entry of a "fonts" map in order (sources resolved against the page address and assets
    // folder), skipping pairs loaded before; logs "Error loading font <family>: <error>" for a failure.
    // done (optional) is called after the last entry.
    static void loadFonts(const Value& fonts, const AssetContext& assets, std::function<void()> done = {});

    // Whether the pair was registered by loadFonts (loaded, loading or failed).
    static bool isRegistered(const QString& family, const QString& source);
    // Forgets every registered pair (tests).
    static void resetRegistry();
};

}  // namespace korvel
