// Calls into the native plugins (the desktop's facilities) by registration key. The plugins answer on the
// GUI thread, normally before the call returns; an answer that has not arrived by then counts as done.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <string>

#include "protocol/value.h"

namespace korvel {

struct FacilityResult {
    QVariant value;
    std::optional<std::string> error;
    bool ok() const { return !error; }
};

FacilityResult callFacility(const QString& key, const QString& method, const QVariantMap& args = {});

// Values to Qt's variants and back (texts, numbers, booleans, bytes, lists, maps with text keys).
QVariant toVariant(const Value& value);
Value fromVariant(const QVariant& value);

}  // namespace korvel
