/*
 * Classifies a peer as private or not, judging an IP literal directly and a name through Qt's
 * asynchronous lookup. Both routes apply the same address test and report through the callback.
 */
#include "transport/private_host.h"

#include <QHostInfo>
#include <QMetaObject>
#include <QObject>

namespace korvel {

bool isPrivateAddress(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);  // also unwraps IPv4-mapped IPv6 addresses
    if (isV4) {
        struct Range {
            quint32 network, mask;
        };
        static constexpr Range ranges[] = {
            {0x7F000000u, 0xFF000000u},  // 127.0.0.0/8
            {0xC0A80000u, 0xFFFF0000u},  // 192.168.0.0/16
            {0xAC100000u, 0xFFF00000u},  // 172.16.0.0/12
            {0x0A000000u, 0xFF000000u},  // 10.0.0.0/8
        };
        for (const Range& r : ranges)
            if ((v4 & r.mask) == r.network) return true;
        return false;
    }
    if (address.protocol() != QAbstractSocket::IPv6Protocol) return false;
    if (address.isLoopback() || address.isLinkLocal()) return true;
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    // The mask drops the lowest bit of the first byte, so both 0xFC and 0xFD match.
    return (v6[0] & 0xFE) == 0xFC;  // unique-local fc00::/7
}

void isPrivateHost(const QString& host, QObject* context, std::function<void(PrivateHostResult)> done) {
    QHostAddress literal;
    if (literal.setAddress(host)) {
        const bool isPrivate = isPrivateAddress(literal);
        // Queued so that the callback runs after this function has returned, sparing the caller a
        // reentrant call.
        QMetaObject::invokeMethod(
            context,
            [done = std::move(done), isPrivate] {
                done({isPrivate, std::nullopt});
            },
            Qt::QueuedConnection);
        return;
    }
    QHostInfo::lookupHost(host, context, [host, done = std::move(done)](const QHostInfo& info) {
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            done({false, QStringLiteral("Cannot resolve host: ") + host});
            return;
        }
        done({isPrivateAddress(info.addresses().first()), std::nullopt});
    });
}

}  // namespace korvel
