"""The backend end of the protocol, on asyncio.

One Backend listens on one address and serves every client that connects; the latest connection is the
"current" one that send(), send_raw() and drop() act on. Everything the clients send is appended to
`received` (as [action, payload] lists) and handed to the `on_message` callback.
"""

import asyncio
import itertools
import os

from . import protocol as p


class _StreamConnection:
    def __init__(self, backend, number, reader, writer):
        self.backend = backend
        self.number = number
        self.reader = reader
        self.writer = writer

    def send_bytes(self, data):
        self.writer.write(data)

    def close(self):
        self.writer.close()

    async def run(self):
        unpacker = p.Unpacker()
        try:
            while True:
                chunk = await self.reader.read(65536)
                if not chunk:
                    break
                unpacker.feed(chunk)
                for value in unpacker:
                    self.backend._dispatch(self, value)
        except (ConnectionError, OSError):
            pass
        finally:
            self.writer.close()


class _WebSocketConnection:
    def __init__(self, backend, number, websocket):
        self.backend = backend
        self.number = number
        self.websocket = websocket

    def send_bytes(self, data):
        asyncio.ensure_future(self.websocket.send(bytes(data)))

    def close(self):
        asyncio.ensure_future(self.websocket.close())

    async def run(self):
        import websockets

        try:
            async for frame in self.websocket:
                if isinstance(frame, str):
                    frame = frame.encode()
                self.backend._dispatch(self, p.unpack_frame(frame))
        except websockets.ConnectionClosed:
            pass


class Backend:
    """Serves `page` (the "page_patch" map of the registration response) to every client that registers.

    kind is "uds" (address: socket path), "tcp" or "ws" (address: (host, port); port 0 picks one).
    If `registration_error` is set, registrations are answered with that error instead.
    """

    def __init__(self, kind, address, page=None, registration_error=None, on_message=None, on_connection=None):
        self.kind = kind
        self.address = address
        self.page = page if page is not None else {}
        self.registration_error = registration_error
        self.on_message = on_message
        self.on_connection = on_connection
        self.received = []
        self.connections = []
        self.current = None
        self.bound = None
        self._server = None
        self._numbers = itertools.count(1)
        self._call_ids = itertools.count(1)
        self._sessions = itertools.count(1)

    async def start(self):
        if self.kind == "uds":
            if os.path.exists(self.address):
                os.unlink(self.address)
            self._server = await asyncio.start_unix_server(self._serve_stream, path=self.address)
            self.bound = self.address
        elif self.kind == "tcp":
            host, port = self.address
            self._server = await asyncio.start_server(self._serve_stream, host, port)
            self.bound = "tcp://%s:%d" % (host, self._server.sockets[0].getsockname()[1])
        elif self.kind == "ws":
            import websockets

            host, port = self.address
            self._server = await websockets.serve(self._serve_websocket, host, port, max_size=None)
            self.bound = "http://%s:%d" % (host, list(self._server.sockets)[0].getsockname()[1])
        else:
            raise ValueError("unknown kind: %s" % self.kind)
        return self.bound

    async def close(self):
        for connection in list(self.connections):
            connection.close()
        if self._server is not None:
            self._server.close()
            await self._server.wait_closed()
        if self.kind == "uds" and os.path.exists(self.address):
            os.unlink(self.address)

    # Towards the client.

    def send(self, action, payload):
        self.send_raw(p.pack([action, payload]))

    def send_raw(self, data):
        if self.current is None:
            raise RuntimeError("no client connected")
        self.current.send_bytes(data)

    def patch(self, control_id, patch):
        self.send(p.PATCH_CONTROL, {"id": control_id, "patch": patch})

    def invoke(self, control_id, name, args=None, timeout=None):
        """Sends a method call; gives its call id (the result arrives as a recorded message)."""
        call_id = "call%d" % next(self._call_ids)
        body = {"control_id": control_id, "call_id": call_id, "name": name, "args": args}
        if timeout is not None:
            body["timeout"] = timeout
        self.send(p.INVOKE_CONTROL_METHOD, body)
        return call_id

    def crash(self, message):
        self.send(p.SESSION_CRASHED, {"message": message})

    def drop(self):
        """Closes the current connection; the server keeps accepting new ones."""
        if self.current is not None:
            self.current.close()

    # From the client.

    async def _serve_stream(self, reader, writer):
        connection = _StreamConnection(self, next(self._numbers), reader, writer)
        await self._run(connection)

    async def _serve_websocket(self, websocket, path=None):
        path = path if path is not None else websocket.path
        if not path.split("?")[0].endswith("/ws"):
            await websocket.close(1008, "unknown path")
            return
        await self._run(_WebSocketConnection(self, next(self._numbers), websocket))

    async def _run(self, connection):
        self.connections.append(connection)
        self.current = connection
        if self.on_connection:
            self.on_connection(connection.number, True)
        try:
            await connection.run()
        finally:
            self.connections.remove(connection)
            if self.current is connection:
                self.current = self.connections[-1] if self.connections else None
            if self.on_connection:
                self.on_connection(connection.number, False)

    def _dispatch(self, connection, value):
        self.received.append(value)
        if self.on_message:
            self.on_message(connection.number, value)
        if isinstance(value, list) and len(value) == 2 and value[0] == p.REGISTER_CLIENT:
            self.current = connection
            if self.registration_error:
                body = {"session_id": None, "page_patch": {}, "error": self.registration_error}
            else:
                body = {"session_id": "s%d" % next(self._sessions), "page_patch": self.page, "error": None}
            connection.send_bytes(p.pack([p.REGISTER_CLIENT, body]))
