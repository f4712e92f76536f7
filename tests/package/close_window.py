#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Asks an X window to close as a window manager's close button does.

    close_window.py WINDOW_ID        (DISPLAY names the X server)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from x_close import send_close_request  # noqa: E402

problem = send_close_request(os.environ["DISPLAY"], int(sys.argv[1], 0))
sys.exit("close_window: %s" % problem if problem else 0)
