#!/usr/bin/python3
"""Prints, one per line, what objects of the application named on the command
line announce over AT-SPI: "name | ROLE | NAME" for a new name
(object:property-change:accessible-name), "description | ROLE | DESCRIPTION"
for a new description, and "shown | ROLE | NAME | DESCRIPTION" for an object
that shows (object:state-changed:showing), as a notification does. Runs until
an object named STOP has shown or the given number of seconds has passed.
Prints "listening" first.
  atspi_events.py APPLICATION SECONDS STOP"""
import sys

import pyatspi
from gi.repository import GLib

wanted, seconds, stop = sys.argv[1], float(sys.argv[2]), sys.argv[3]


def changed(event):
    try:
        if event.host_application.name != wanted:
            return
        source = event.source
        role = source.getRoleName()
        if event.type.endswith("accessible-name"):
            print(f"name | {role} | {source.name}", flush=True)
        elif event.type.endswith("accessible-description"):
            print(f"description | {role} | {source.description}", flush=True)
        elif event.detail1:
            print(f"shown | {role} | {source.name} | {source.description}", flush=True)
            if source.name == stop:
                GLib.timeout_add(200, pyatspi.Registry.stop)
    except Exception:
        pass


for kind in ("object:property-change:accessible-name", "object:property-change:accessible-description",
             "object:state-changed:showing"):
    pyatspi.Registry.registerEventListener(changed, kind)
GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
print("listening", flush=True)
pyatspi.Registry.start()
