"""A small backend for the korvel client protocol, for examples and tests.

It listens on a Unix-domain socket, TCP or a WebSocket (path /ws), answers the client's registration with
a page description, sends patches and method calls, and records what the client sends.
"""

from .protocol import (
    REGISTER_CLIENT,
    PATCH_CONTROL,
    CONTROL_EVENT,
    UPDATE_CONTROL,
    INVOKE_CONTROL_METHOD,
    SESSION_CRASHED,
    pack,
    Unpacker,
    unpack_frame,
)
from .backend import Backend

__all__ = [
    "REGISTER_CLIENT",
    "PATCH_CONTROL",
    "CONTROL_EVENT",
    "UPDATE_CONTROL",
    "INVOKE_CONTROL_METHOD",
    "SESSION_CRASHED",
    "pack",
    "Unpacker",
    "unpack_frame",
    "Backend",
]
