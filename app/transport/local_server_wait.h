// Unix-socket paths that a program in this process is about to listen on (the embedded Python program).
//
// A socket channel whose connection to such a path fails because nothing listens there yet tries again
// every few milliseconds (for up to kLocalServerPatienceMs) instead of failing and waiting for the
// session's next reconnect step, so the page is fetched as soon as the program listens. The first
// connection forgets the path: a reconnect after a lost connection takes the session's usual steps.
// GUI thread only.
#pragma once

#include <QString>

namespace korvel {

inline constexpr int kLocalServerRetryMs = 5;
inline constexpr int kLocalServerPatienceMs = 30000;

void expectLocalServer(const QString& absolutePath);
void forgetLocalServer(const QString& absolutePath);
bool isLocalServerExpected(const QString& absolutePath);

}  // namespace korvel
