"""Small pictures made on the spot for the gallery sections (no files, no network)."""

import base64
import struct
import zlib


def png(width, height, pixel):
    """A PNG of width x height where pixel(x, y) gives (r, g, b, a)."""
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)
    )

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def checker(width=48, height=32, size=8):
    def pixel(x, y):
        return (103, 80, 164, 255) if ((x // size) + (y // size)) % 2 else (255, 216, 228, 255)

    return png(width, height, pixel)


def sunset(width=64, height=40):
    def pixel(x, y):
        return (255, int(90 + 140 * y / height), int(60 + 120 * x / width), 255)

    return png(width, height, pixel)


def b64(data):
    return base64.b64encode(data).decode("ascii")


STAR_SVG = (
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">'
    '<path d="M12 2l3 7h7l-5.5 4.5 2 7.5-6.5-4.5-6.5 4.5 2-7.5L2 9h7z" fill="black"/></svg>'
)
