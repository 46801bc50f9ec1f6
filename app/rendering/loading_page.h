// What the app shows until the page control exists: a centered progress ring with an optional message,
// or the session's error text in place of the ring.
#pragma once

#include <QQuickPaintedItem>

namespace korvel {

class LoadingPage : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit LoadingPage(QQuickItem* parent = nullptr);

    const QString& message() const { return message_; }
    void setMessage(const QString& message);
    const QString& error() const { return error_; }
    void setError(const QString& error);

    void paint(QPainter* painter) override;

private:
    QString message_;
    QString error_;
};

}  // namespace korvel
