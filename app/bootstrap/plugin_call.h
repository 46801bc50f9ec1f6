// Calls a native plugin method by registration key, with separate success and failure continuations.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <string>

namespace korvel {

using OnValue = std::function<void(const QVariant& value)>;
using OnError = std::function<void(const QString& error)>;

void callPlugin(const QString& key, const QString& method, const QVariantMap& args, OnValue onValue, OnError onError);

// debugPrint for Qt text.
void debugPrintText(const QString& text);

}  // namespace korvel
