"""The start-up handshake every local test peer keeps with its test."""
import sys
import threading


def serve(server, *more):
    """Serves on a thread of its own, tells the test the port on the first
    line of standard output (and that of each further server on a line of
    its own) and runs until the test closes standard input."""
    for each in (server,) + more:
        threading.Thread(target=each.serve_forever, daemon=True).start()
        print(each.server_address[1], flush=True)
    sys.stdin.read()
