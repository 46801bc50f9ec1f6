/*
 * Ignores both session callbacks and completes a connect through a queued call on the channel's
 * own context object, so the result comes from the event loop and is dropped if the channel is
 * destroyed first.
 */
#include "transport/korvel_javascript_backend_channel.h"

#include <QMetaObject>

namespace korvel {

KorvelJavaScriptBackendChannel::KorvelJavaScriptBackendChannel(std::string address, OnDisconnect, OnMessage)
    : address_(std::move(address)) {}

void KorvelJavaScriptBackendChannel::connect(ConnectDone done) {
    QMetaObject::invokeMethod(
        &context_, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
}

}  // namespace korvel
