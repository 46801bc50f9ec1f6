// The box shown in place of a control that cannot be rendered: a message and optional details on red.
#pragma once

#include "rendering/layout/implicit_size_box.h"

class QQmlEngine;

namespace korvel {

class ErrorControl : public ImplicitSizeBox {
    Q_OBJECT
public:
    ErrorControl(QQmlEngine* engine, QQuickItem* parent = nullptr);
    void setMessage(const QString& message, const QString& details = {});
    const QString& message() const { return message_; }
    const QString& details() const { return details_; }

private:
    QString message_, details_;
};

}  // namespace korvel
