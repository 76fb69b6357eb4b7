"""What the test peers share as processes: a threaded TCP server that takes a client's refused
handshake or hang-up as no fault of its own, and an end when the program that started it ends."""

import os
import socketserver
import ssl
import sys
import threading
import time


class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A client that refused the certificate or hung up is no fault of the server's.
        if isinstance(sys.exc_info()[1], (ssl.SSLError, ConnectionError)):
            return
        super().handle_error(request, client_address)


def exit_with_parent():
    """Ends this process when the program that started it is gone, even if that one was killed
    before it could stop us."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()
