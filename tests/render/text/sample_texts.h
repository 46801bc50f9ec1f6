// Texts for the long-text tests and benchmarks.
#pragma once

#include <QString>

namespace korvel::test {

// n characters of a base64-like line: no white space, no break opportunity.
inline QString base64Like(qsizetype n) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString s(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) s[i] = QLatin1Char(alphabet[(i * 7919) % 64]);
    return s;
}

}  // namespace korvel::test
