// A shader on an item's layer (Qt's public item layer with an effect): a rounded or circular clip of
// what the item draws, with an antialiased edge, and a color filter (one color blended over it with a
// blend mode). Only an item that asks for one of them gets a layer; with neither, the layer is off and
// the item draws as usual. Input is not affected: the item still takes the pointer where it lies.
//
//   LayerEffect mask_{item};                       // one per item, next to it
//   mask_.set(engine, LayerEffect::Clip{radius}, filter);
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "values/border.h"
#include "values/enums.h"

class QQmlEngine;

namespace korvel {

class LayerEffect {
public:
    struct Clip {
        BorderRadius radius;  // ignored for a circle
        bool circle = false;
        bool operator==(const Clip&) const = default;
    };
    struct Filter {
        QColor color;
        BlendMode mode = BlendMode::SrcOver;
        bool operator==(const Filter&) const = default;
    };

    explicit LayerEffect(QQuickItem& item) : item_(&item) {}
    void set(QQmlEngine* engine, std::optional<Clip> clip, std::optional<Filter> filter);
    bool active() const { return active_; }
    // The effect item that draws the layer (for tests), or null.
    QQuickItem* effect() const;

private:
    QPointer<QQuickItem> item_;
    std::optional<Clip> clip_;
    std::optional<Filter> filter_;
    bool active_ = false;
};

}  // namespace korvel
