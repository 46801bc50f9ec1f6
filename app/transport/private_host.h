// Whether a peer is on this machine or a private network; decides how fast a dropped connection is retried.
#pragma once

#include <QHostAddress>
#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace korvel {

// Loopback and private IPv4 ranges (127/8, 192.168/16, 172.16/12, 10/8). IPv6: loopback, link-local
// (fe80::/10) and unique-local (fc00::/7); an IPv4-mapped IPv6 address is judged by its IPv4 part.
bool isPrivateAddress(const QHostAddress& address);

// Result of the private-host test: `isPrivate` when resolved, otherwise the error text.
struct PrivateHostResult {
    bool isPrivate = false;
    std::optional<QString> error;
};

// An IP literal is judged at once (the callback still runs later, on the event loop); a name is resolved
// and its first address judged. A failed resolution gives the error "Cannot resolve host: " + host.
// The callback is not called once `context` is destroyed.
void isPrivateHost(const QString& host, QObject* context, std::function<void(PrivateHostResult)> done);

}  // namespace korvel
