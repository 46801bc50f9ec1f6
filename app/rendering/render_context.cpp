#include "rendering/render_context.h"

#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"

namespace korvel {

RenderContext::RenderContext(QQmlEngine* engine, QObject* parent) : QObject(parent), engine_(engine) {
    setExtensions({});
}

RenderContext::~RenderContext() = default;

void RenderContext::setExtensions(std::vector<std::shared_ptr<KorvelExtension>> appExtensions) {
    appExtensions.push_back(std::make_shared<KorvelCoreExtension>());
    extensions_ = std::move(appExtensions);
    iconResolvers_.clear();
    for (const auto& extension : extensions_)
        iconResolvers_.push_back([weak = std::weak_ptr(extension)](std::int64_t code) -> std::optional<IconData> {
            if (auto e = weak.lock()) return e->createIconData(code);
            return std::nullopt;
        });
}

void RenderContext::setScrollKey(const std::string& key, ControlWidget* widget) { scrollKeys_[key] = widget; }

ControlWidget* RenderContext::scrollKeyWidget(const std::string& key) const {
    const auto it = scrollKeys_.find(key);
    return it == scrollKeys_.end() ? nullptr : it->second.data();
}

void RenderContext::setPlatform(const QString& platform) {
    if (platform == platform_) return;
    platform_ = platform;
    emit platformChanged();
}

void RenderContext::setPageSize(PageSize size) {
    if (size == pageSize_.size) return;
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
    if (size == windowSize_) return;
    windowSize_ = size;
    emit windowSizeChanged();
}

}  // namespace korvel
