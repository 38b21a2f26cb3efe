#!/usr/bin/python3
"""Prints, one per line, what objects of the application named on the command
line announce over AT-SPI: "name | ROLE | NAME" for a new name
(object:property-change:accessible-name), "description | ROLE | DESCRIPTION"
for a new description, "shown | ROLE | NAME | DESCRIPTION" for an object
that shows (object:state-changed:showing), as a notification does, and
"announced | ROLE | POLITENESS | MESSAGE" for an announcement (object:announcement, Qt 6.8
and later). Runs until an object named STOP has shown, or a message that
begins with STOP has been announced, or the given number of seconds has
passed. Prints "listening" first.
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
        if event.type.startswith("object:announcement"):
            message = str(event.any_data)
            politeness = {1: "polite", 2: "assertive"}.get(event.detail1, str(event.detail1))
            print(f"announced | {role} | {politeness} | {message}", flush=True)
            if message.startswith(stop):
                GLib.timeout_add(200, pyatspi.Registry.stop)
        elif event.type.endswith("accessible-name"):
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
             "object:state-changed:showing", "object:announcement"):
    pyatspi.Registry.registerEventListener(changed, kind)
GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
print("listening", flush=True)
pyatspi.Registry.start()
