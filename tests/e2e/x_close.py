# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Asks an X window to close as a window manager's close button does: the WM_DELETE_WINDOW
protocol message, so that the program ends as it would for a person. Plain Xlib through ctypes,
so that it needs nothing beyond libX11."""
import ctypes
import ctypes.util

CLIENT_MESSAGE = 33


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    # Xlib's XEvent is 24 longs, whatever its kind.
    _fields_ = [("xclient", ClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_close_request(display_name, window):
    """Sends WM_DELETE_WINDOW to `window` on the X server `display_name`. Returns an error text,
    or None when the server took the message."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        return "cannot open the X display %s" % display_name
    event = XEvent()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = int(window)
    event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
    event.xclient.format = 32
    event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
    sent = xlib.XSendEvent(display, int(window), False, 0, ctypes.byref(event))
    xlib.XCloseDisplay(display)  # flushes the request
    return None if sent else "the X server refused the close message"
