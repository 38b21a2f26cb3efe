#!/usr/bin/python3
"""Prints, one per line, the names that objects of the application named on
the command line announce over AT-SPI (object:property-change:accessible-name)
until the status picture says "Done" or the given number of seconds has
passed. Prints "listening" first."""
import sys

import pyatspi
from gi.repository import GLib

wanted, seconds = sys.argv[1], float(sys.argv[2])


def changed(event):
    try:
        if event.host_application.name == wanted:
            print(f"{event.source.getRoleName()} | {event.source.name}", flush=True)
            if event.source.name == "Done":
                GLib.timeout_add(200, pyatspi.Registry.stop)
    except Exception:
        pass


pyatspi.Registry.registerEventListener(changed, "object:property-change:accessible-name")
GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
print("listening", flush=True)
pyatspi.Registry.start()
