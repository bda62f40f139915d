"""Small X11 requests for the end-to-end tests that no command-line tool makes.

  x11.py time               prints the X server's clock now
  x11.py startup-messages   prints each startup notification message sent on the display
  x11.py compositing        succeeds when a compositing manager runs on the screen
  x11.py close WINDOW       asks a window to close as a window manager's close button does
  x11.py desktop COLOUR     shows a desktop window of one colour until ended, as a desktop
                            shell does where the window manager paints no background
  x11.py screen [X Y W H]   prints a fingerprint of what the screen, or that part of it,
                            shows now, taken far faster than a screenshot
  x11.py changed PRINT [X Y W H]
                            succeeds once the screen, or that part of it, shows other than
                            the fingerprint and then holds still; fails after five seconds
  x11.py after X Y W H COMMAND...
                            runs the command, then waits as changed does for that part of
                            the screen to show other than it did before
"""
import ctypes
import hashlib
import subprocess
import sys
import time

CLIENT_MESSAGE = 33
PROPERTY_NOTIFY = 28
PROPERTY_CHANGE_MASK = 1 << 22
NO_EVENT_MASK = 0


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class PropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("atom", ctypes.c_ulong), ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class Image(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("property", PropertyEvent),
                ("padding", ctypes.c_long * 24)]


def library():
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = ([ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 +
                                        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2)
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_char_p,
                                    ctypes.c_int]
    x11.XWindowEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long, ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(Image)
    x11.XGetImage.argtypes = ([ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 +
                              [ctypes.c_uint] * 2 + [ctypes.c_ulong, ctypes.c_int])
    return x11


def server_time(x11, display):
    """The server stamps a property change with its clock."""
    window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    x11.XSelectInput(display, window, PROPERTY_CHANGE_MASK)
    x11.XChangeProperty(display, window, x11.XInternAtom(display, b"WM_NAME", 0), 31, 8, 0,
                        b"t", 1)
    event = Event()
    x11.XWindowEvent(display, window, PROPERTY_CHANGE_MASK, ctypes.byref(event))
    print(event.property.time)


def startup_messages(x11, display):
    """Messages come in pieces of 20 bytes, joined per sending window up to a zero byte."""
    begin = x11.XInternAtom(display, b"_NET_STARTUP_INFO_BEGIN", 0)
    more = x11.XInternAtom(display, b"_NET_STARTUP_INFO", 0)
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), PROPERTY_CHANGE_MASK)
    x11.XSync(display, 0)
    print("listening", flush=True)
    pending = {}
    event = Event()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        message = event.client
        if event.type != CLIENT_MESSAGE or message.message_type not in (begin, more):
            continue
        if message.message_type == begin:
            pending[message.window] = b""
        piece = bytes(message.data)[:20]
        text = pending.get(message.window, b"") + piece.split(b"\0")[0]
        if b"\0" in piece:
            print(text.decode("utf-8", "replace"), flush=True)
            pending.pop(message.window, None)
        else:
            pending[message.window] = text


def close(x11, display, window):
    event = Event()
    event.client.type = CLIENT_MESSAGE
    event.client.window = window
    event.client.format = 32
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, NO_EVENT_MASK, ctypes.byref(event))
    x11.XFlush(display)


def compositing(x11, display):
    """A compositing manager owns the selection _NET_WM_CM_S<screen>."""
    owner = x11.XGetSelectionOwner(display, x11.XInternAtom(display, b"_NET_WM_CM_S0", 0))
    sys.exit(0 if owner else 1)


def desktop(x11, display, colour):
    root = x11.XDefaultRootWindow(display)
    window = x11.XCreateSimpleWindow(display, root, 0, 0, x11.XDisplayWidth(display, 0),
                                     x11.XDisplayHeight(display, 0), 0, 0, int(colour, 16))
    kind = (ctypes.c_ulong * 1)(x11.XInternAtom(display, b"_NET_WM_WINDOW_TYPE_DESKTOP", 0))
    x11.XChangeProperty(display, window, x11.XInternAtom(display, b"_NET_WM_WINDOW_TYPE", 0),
                        4, 32, 0, ctypes.cast(kind, ctypes.c_char_p), 1)
    x11.XMapWindow(display, window)
    x11.XFlush(display)
    event = Event()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))


def fingerprint(x11, display, area):
    z_pixmap, all_planes = 2, 0xFFFFFFFF
    screen_width, screen_height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
    x, y, width, height = area or (0, 0, screen_width, screen_height)
    # The part that lies on the screen: the server refuses any other.
    x, y = min(max(x, 0), screen_width - 1), min(max(y, 0), screen_height - 1)
    width, height = min(width, screen_width - x), min(height, screen_height - y)
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, width, height,
                          all_planes, z_pixmap).contents
    pixels = ctypes.string_at(image.data, image.bytes_per_line * image.height)
    x11.XFree(image.data)
    x11.XFree(ctypes.addressof(image))
    return hashlib.md5(pixels).hexdigest()


def changed(x11, display, before, area):
    deadline = time.monotonic() + 5
    seen = before
    while time.monotonic() < deadline:
        now = fingerprint(x11, display, area)
        if now == seen != before:
            sys.exit(0)
        seen = now
        time.sleep(0.05)
    sys.exit(1)


def main():
    x11 = library()
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    command = sys.argv[1]
    if command == "time":
        server_time(x11, display)
    elif command == "startup-messages":
        startup_messages(x11, display)
    elif command == "compositing":
        compositing(x11, display)
    elif command == "desktop":
        desktop(x11, display, sys.argv[2])
    elif command == "screen":
        print(fingerprint(x11, display, [int(number) for number in sys.argv[2:6]]))
    elif command == "after":
        area = [int(number) for number in sys.argv[2:6]]
        before = fingerprint(x11, display, area)
        subprocess.run(sys.argv[6:], check=True)
        changed(x11, display, before, area)
    elif command == "changed":
        changed(x11, display, sys.argv[2], [int(number) for number in sys.argv[3:7]])
    elif command == "close":
        close(x11, display, int(sys.argv[2], 0))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
