"""Messages and their MessagePack encoding.

A message is the two-element array [action, payload]. Dates, times of day and durations travel as
extension values whose data is UTF-8 text: 1 date-time (ISO 8601, UTC written with "+00:00"),
2 time of day ("H:M"), 3 duration (microseconds).
"""

import datetime as _dt

import msgpack

REGISTER_CLIENT = 1
PATCH_CONTROL = 2
CONTROL_EVENT = 3
UPDATE_CONTROL = 4
INVOKE_CONTROL_METHOD = 5
SESSION_CRASHED = 6

EXT_DATETIME = 1
EXT_TIME = 2
EXT_DURATION = 3


def _format_datetime(value):
    if value.tzinfo is not None:
        value = value.astimezone(_dt.timezone.utc)
    text = value.strftime("%Y-%m-%dT%H:%M:%S")
    if value.microsecond % 1000:
        text += ".%06d" % value.microsecond
    else:
        text += ".%03d" % (value.microsecond // 1000)
    if value.tzinfo is not None:
        text += "+00:00"
    return text


def _default(value):
    if isinstance(value, _dt.datetime):
        return msgpack.ExtType(EXT_DATETIME, _format_datetime(value).encode())
    if isinstance(value, _dt.time):
        return msgpack.ExtType(EXT_TIME, ("%d:%d" % (value.hour, value.minute)).encode())
    if isinstance(value, _dt.timedelta):
        micros = (value.days * 86400 + value.seconds) * 1_000_000 + value.microseconds
        return msgpack.ExtType(EXT_DURATION, str(micros).encode())
    if isinstance(value, tuple):
        return list(value)
    raise TypeError("cannot encode %r" % (value,))


def _ext_hook(code, data):
    text = data.decode("utf-8")
    if code == EXT_DATETIME:
        return _dt.datetime.fromisoformat(text)
    if code == EXT_TIME:
        hour, minute = text.split(":")[:2]
        return _dt.time(int(hour), int(minute))
    if code == EXT_DURATION:
        return _dt.timedelta(microseconds=int(text))
    return None


def pack(message):
    """Encodes one message ([action, payload]) or any value."""
    return msgpack.packb(message, default=_default, use_bin_type=True, datetime=False)


def Unpacker():
    """A streaming decoder: feed() bytes, iterate complete values."""
    return msgpack.Unpacker(raw=False, ext_hook=_ext_hook, strict_map_key=False, timestamp=0)


def unpack_frame(data):
    """Decodes one value (one WebSocket frame)."""
    return msgpack.unpackb(data, raw=False, ext_hook=_ext_hook, strict_map_key=False, timestamp=0)
