"""The start-up handshake every local test peer keeps with its test."""
import sys
import threading


def serve(server):
    """Serves on a thread of its own, tells the test the port on the first
    line of standard output and runs until the test closes standard input."""
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
