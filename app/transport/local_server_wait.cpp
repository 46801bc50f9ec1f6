/*
 * Keeps one process-wide list of socket paths, created on first use and holding each path at most
 * once, matched by exact string comparison.
 */
#include "transport/local_server_wait.h"

#include <QStringList>

namespace korvel {

namespace {

QStringList& expected() {
    static QStringList paths;
    return paths;
}

}  // namespace

void expectLocalServer(const QString& absolutePath) {
    if (!expected().contains(absolutePath)) expected().append(absolutePath);
}

void forgetLocalServer(const QString& absolutePath) { expected().removeAll(absolutePath); }

bool isLocalServerExpected(const QString& absolutePath) { return expected().contains(absolutePath); }

}  // namespace korvel
