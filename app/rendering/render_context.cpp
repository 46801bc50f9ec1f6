/*
 * Stores what an app's widgets share and signals real changes. The setters here that emit compare
 * first, then store, then emit, so slots read the new value and setting an equal value stays
 * silent. The extension list and its icon lookups are rebuilt together. Scroll key entries are
 * verified at lookup, as outdated ones may stay in the table for a while.
 */
#include "rendering/render_context.h"

#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "session/control_key.h"
#include "values/icon_data.h"

namespace korvel {

RenderContext::RenderContext(QQmlEngine* engine, QObject* parent) : QObject(parent), engine_(engine) {
    // The style views name the icon fonts by family, so they are loaded before the first view exists.
    if (!registerIconFonts()) qWarning("An icon font could not be loaded; icons show as empty boxes");
    // Puts the core extension in place even if the app never sets its own.
    setExtensions({});
}

RenderContext::~RenderContext() = default;

// Replaces the whole list. Pass only the app's extensions, since the core one is appended on each
// call.
void RenderContext::setExtensions(std::vector<std::shared_ptr<KorvelExtension>> appExtensions) {
    appExtensions.push_back(std::make_shared<KorvelCoreExtension>());
    extensions_ = std::move(appExtensions);
    iconResolvers_.clear();
    for (const auto& extension : extensions_)
        iconResolvers_.push_back([weak = std::weak_ptr(extension)](std::int64_t code) -> std::optional<IconData> {
            // The weak pointer means a copied resolver neither keeps a replaced extension alive
            // nor calls into a deleted one.
            if (auto e = weak.lock()) return e->createIconData(code);
            return std::nullopt;
        });
}

// A key used again points to the newest widget. The first sweep comes at 64 entries; if 50
// survive, the next waits for 100, and if only 10 survive, for 64 again.
void RenderContext::setScrollKey(const std::string& key, ControlWidget* widget) {
    scrollKeys_[key] = widget;
    // Entries of widgets that are gone are dropped now and then, as the table doubles.
    if (scrollKeys_.size() < 64 || scrollKeys_.size() < 2 * scrollKeysKept_) return;
    std::erase_if(scrollKeys_, [](const auto& entry) { return entry.second.isNull(); });
    scrollKeysKept_ = scrollKeys_.size();
}

ControlWidget* RenderContext::scrollKeyWidget(const std::string& key) const {
    const auto it = scrollKeys_.find(key);
    ControlWidget* w = it == scrollKeys_.end() ? nullptr : it->second.data();
    if (!w || !w->control()) return nullptr;
    // The widget may live on while its control has taken another key, so the entry counts only if
    // the current key is a scroll key with the same text.
    const auto own = w->control()->key();
    return own && own->isScrollKey() && own->toString() == key ? w : nullptr;
}

void RenderContext::setPlatform(const QString& platform) {
    if (platform == platform_) return;
    platform_ = platform;
    emit platformChanged();
}

void RenderContext::setLocale(const QLocale& locale) {
    if (locale == locale_) return;
    locale_ = locale;
    emit localeChanged();
}

void RenderContext::setPageSize(PageSize size) {
    if (size == pageSize_.size) return;
    // Only the size is replaced; the breakpoints stay as they are.
    pageSize_.size = size;
    emit pageSizeChanged();
}

void RenderContext::setPlatformBrightness(Brightness brightness) {
    if (brightness == brightness_) return;
    brightness_ = brightness;
    emit platformBrightnessChanged();
}

void RenderContext::setPageContext(const PageContext& context) {
    if (context == pageContext_) return;
    pageContext_ = context;
    emit pageContextChanged();
}

void RenderContext::setWindowSize(QSizeF size) {
    // QSizeF compares approximately, so tiny rounding differences emit nothing.
    if (size == windowSize_) return;
    windowSize_ = size;
    emit windowSizeChanged();
}

}  // namespace korvel
