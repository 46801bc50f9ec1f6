// The click notifier of a list tile, offered to the checkboxes, radios and switches inside it: a tile with
// `toggle_inputs` fires it on each tap, and each toggle below the tile that listens toggles (or selects)
// itself as if it had been clicked.
//
// A toggle listens through a ListTileClicks subscription: listen() attaches to the nearest enclosing list
// tile (found through the logical parents, wherever Qt put the items) and detaches from the one before;
// the subscription ends with its owner.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

namespace korvel {

class ControlWidget;

class ListTileClickNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void fire() { emit clicked(); }

signals:
    void clicked();
};

// Implemented by the renderers of list tiles.
class ListTileClickSource {
public:
    virtual ListTileClickNotifier* tileClicks() = 0;

protected:
    ~ListTileClickSource() = default;
};

class ListTileClicks {
public:
    ListTileClicks() = default;
    ~ListTileClicks() { QObject::disconnect(connection_); }
    ListTileClicks(const ListTileClicks&) = delete;
    ListTileClicks& operator=(const ListTileClicks&) = delete;

    // The notifier of the list tile nearest above `widget` (its logical ancestors), or null.
    static ListTileClickNotifier* nearest(const ControlWidget& widget);
    // Calls `onClick` on each tile click of the nearest tile above `widget`; attaches again only when that
    // tile changed.
    void listen(const ControlWidget& widget, std::function<void()> onClick);
    bool attached() const { return notifier_ != nullptr; }

private:
    QPointer<ListTileClickNotifier> notifier_;
    QMetaObject::Connection connection_;
};

}  // namespace korvel
