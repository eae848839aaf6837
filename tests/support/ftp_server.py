"""FTP server on 127.0.0.1 for the tests, on a free port printed on stdout.

ftp_server.py normal|cut|silent|endless ROOT USER PASSWORD

normal  serves ROOT to USER
cut     the same, but a download drops the connection after its first block
silent  accepts connections and never says a word
endless the same as normal, but every file is said to hold 4 GiB and its
        download never ends
"""
import socket
import sys


def silent():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print(listener.getsockname()[1], flush=True)
    sys.stdin.read()


def serve(mode, root, user, password):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    class CutFile:
        def __init__(self, f, channel):
            self._f, self._channel, self._reads = f, channel, 0

        def read(self, n=-1):
            self._reads += 1
            if self._reads > 1:
                self._channel.close()
                return b""
            return self._f.read(n)

        def __getattr__(self, name):
            return getattr(self._f, name)

    class CutFS(AbstractedFS):
        def open(self, filename, mode):
            f = super().open(filename, mode)
            return CutFile(f, self.cmd_channel) if "r" in mode else f

    class EndlessFile:
        closed = False

        def read(self, n=-1):
            return b"\xa5" * (n if n and n > 0 else 65536)

        def close(self):
            self.closed = True

    class EndlessFS(AbstractedFS):
        def getsize(self, path):
            return 4 << 30

        def open(self, filename, mode):
            return EndlessFile() if "r" in mode else super().open(filename, mode)

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.use_sendfile = False
    handler.auth_failed_timeout = 0
    if mode == "cut":
        handler.abstracted_fs = CutFS
    elif mode == "endless":
        handler.abstracted_fs = EndlessFS
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    if sys.argv[1] == "silent":
        silent()
    else:
        serve(*sys.argv[1:5])
