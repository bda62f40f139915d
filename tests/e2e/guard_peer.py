"""A hostile peer of the single-instance guard's socket, for the end-to-end tests.

  guard_peer.py hold SOCKET COUNT SECONDS   opens COUNT connections and keeps them silent
  guard_peer.py flood SOCKET MEGABYTES SECONDS
                                            sends that much on as many connections as it
                                            takes, then keeps them open that long

Both print how many connections the server accepted or took bytes from, hold as soon as it
has opened them, flood as soon as it has sent everything.
"""
import socket
import sys
import time


def connect(path):
    peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    peer.settimeout(2)
    peer.connect(path)
    return peer


def hold(path, count, seconds):
    peers = []
    for _ in range(count):
        try:
            peers.append(connect(path))
        except OSError:
            pass
    print(len(peers), flush=True)
    time.sleep(seconds)


def flood(path, megabytes, seconds):
    chunk = b"x" * 65536
    left = megabytes * 1024 * 1024
    peers = []
    while left > 0:
        try:
            peers.append(connect(path))
        except OSError:
            time.sleep(0.01)
            continue
        try:
            while left > 0:
                left -= peers[-1].send(chunk)
        except OSError:
            pass
    print(len(peers), flush=True)
    time.sleep(seconds)


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "hold":
        hold(path, int(sys.argv[3]), float(sys.argv[4]))
    elif command == "flood":
        flood(path, int(sys.argv[3]), float(sys.argv[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
