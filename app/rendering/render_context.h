// What every ControlWidget of one app shares: the QML engine that makes QML views, the ordered list of
// extensions, the scroll-key table and the page-wide stores (platform, page size, page context). One per KorvelApp;
// a nested app has its own.
#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rendering/korvel_extension.h"
#include "rendering/page_context.h"
#include "session/page_size_view_model.h"
#include "values/color_scheme.h"
#include "values/image_source.h"

namespace korvel {

class ControlWidget;

class RenderContext : public QObject {
    Q_OBJECT
public:
    explicit RenderContext(QQmlEngine* engine, QObject* parent = nullptr);
    ~RenderContext() override;

    QQmlEngine* engine() const { return engine_; }

    // The app's own extensions first, the core extension last.
    const std::vector<std::shared_ptr<KorvelExtension>>& extensions() const { return extensions_; }
    void setExtensions(std::vector<std::shared_ptr<KorvelExtension>> appExtensions);

    // The extensions' icon lookups, in the same order: for parseIconData().
    const std::vector<IconDataResolver>& iconResolvers() const { return iconResolvers_; }

    // Scroll keys: text form of the key -> the widget built last with it. An entry lasts while its widget
    // lives and its control still carries that key: widgets are kept across page builds, so the table is
    // not emptied when the page is built again.
    void setScrollKey(const std::string& key, ControlWidget* widget);
    ControlWidget* scrollKeyWidget(const std::string& key) const;

    // The page platform ("android", "fuchsia", "ios", "linux", "macos", "windows").
    const QString& platform() const { return platform_; }
    void setPlatform(const QString& platform);
    // The app's locale: the page's configured current locale, else the platform's.
    const QLocale& locale() const { return locale_; }
    void setLocale(const QLocale& locale);
    // The page's supported locales ("en_US"...; English (United States) alone when none is configured).
    const QStringList& supportedLocales() const { return supportedLocales_; }
    void setSupportedLocales(const QStringList& locales) { supportedLocales_ = locales; }
    // The page size with the breakpoints.
    const PageSizeViewModel& pageSize() const { return pageSize_; }
    void setPageSize(PageSize size);

    // Where relative asset and image sources are resolved (page address, assets folder).
    const AssetContext& assets() const { return assets_; }
    void setAssets(AssetContext assets) { assets_ = std::move(assets); }
    // The platform brightness as the session knows it (themes in "system" mode follow it).
    Brightness platformBrightness() const { return brightness_; }
    void setPlatformBrightness(Brightness brightness);

    // The page-wide look (design, theme mode, platform brightness), set by the page.
    const PageContext& pageContext() const { return pageContext_; }
    void setPageContext(const PageContext& context);
    // The render context of the app that encloses this one (a nested app), or null.
    RenderContext* enclosingContext() const { return enclosing_; }
    void setEnclosingContext(RenderContext* context) { enclosing_ = context; }
    // The size of the app's area (what the page reports as its size) and the window it is shown in.
    QSizeF windowSize() const { return windowSize_; }
    void setWindowSize(QSizeF size);

    // The app root: the item under which overlays (tooltips) are shown.
    QQuickItem* overlayRoot() const { return overlayRoot_; }
    void setOverlayRoot(QQuickItem* item) { overlayRoot_ = item; }

signals:
    void platformChanged();
    void localeChanged();
    void pageSizeChanged();
    void pageContextChanged();
    void windowSizeChanged();
    void platformBrightnessChanged();

private:
    QPointer<QQmlEngine> engine_;
    std::vector<std::shared_ptr<KorvelExtension>> extensions_;
    std::vector<IconDataResolver> iconResolvers_;
    std::unordered_map<std::string, QPointer<ControlWidget>> scrollKeys_;
    std::size_t scrollKeysKept_ = 0;
    QString platform_ = QStringLiteral("linux");
    QLocale locale_ = QLocale::system();
    QStringList supportedLocales_{QStringLiteral("en_US")};
    PageSizeViewModel pageSize_{defaultSizeBreakpoints(), {}};
    AssetContext assets_;
    Brightness brightness_ = Brightness::Light;
    QPointer<QQuickItem> overlayRoot_;
    PageContext pageContext_;
    QPointer<RenderContext> enclosing_;
    QSizeF windowSize_;
};

}  // namespace korvel
