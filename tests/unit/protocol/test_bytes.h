// Byte helpers for the protocol tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::test {

using Bytes = std::vector<std::uint8_t>;

// "c7 00 00", "c7-00-00" or "c70000".
inline Bytes fromHex(std::string_view hex) {
    // nibble holds the high half of a byte, or -1 when none is waiting: "c7" gives 12 * 16 + 7 =
    // 199. Other characters are skipped even between the two halves, and an unpaired last digit is
    // dropped.
    Bytes out;
    int nibble = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue;
        if (nibble < 0)
            nibble = v;
        else {
            out.push_back(std::uint8_t(nibble * 16 + v));
            nibble = -1;
        }
    }
    return out;
}

inline std::string toHex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The space goes before every byte but the first, so there is none at the end and empty input
    // gives an empty text.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Bytes above 127 keep their bit pattern, so UTF-8 text passes through unchanged.
inline Bytes textBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace korvel::test
