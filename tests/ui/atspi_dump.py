#!/usr/bin/python3
"""Prints the accessibility tree of the application named on the command
line as a screen reader sees it over AT-SPI: one line per object, indented,
"role | name | labelled by | description". Waits up to 60 s for the application."""
import sys
import time

import pyatspi

wanted = sys.argv[1]


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == wanted:
            return app
    return None


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return ",".join(names)


def role_name(node):
    # AT-SPI of Debian 13 names the same role "button".
    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return "push button"
    return node.getRoleName()


def dump(node, depth):
    print(f"{'  ' * depth}{role_name(node)} | {node.name} | {labelled_by(node)} | {node.description}")
    for child in node:
        if child is not None:
            dump(child, depth + 1)


deadline = time.time() + 60
app = find_app()
while app is None and time.time() < deadline:
    time.sleep(0.2)
    app = find_app()
if app is None:
    sys.exit(f"{wanted} not on the accessibility bus")
dump(app, 0)
