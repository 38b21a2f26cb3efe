#!/usr/bin/python3
"""Runs Orca, the screen reader, as `orca --user-prefs PREFS --debug-file LOG`
would, with two changes that a test needs: the log is written line by line,
so that what Orca says can be read while it runs; and this Orca runs beside
any other of the same user, under a name of its own. Orca refuses to start
while another is running, and `orca --replace` ends every process named
orca."""
import builtins
import importlib.machinery
import importlib.util
import os
import shutil
import sys

prefs, log = sys.argv[1], sys.argv[2]
opened = builtins.open


def open_log_by_line(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log:
        buffering = 1
    return opened(file, mode, buffering, *args, **kwargs)


arguments = ["--user-prefs", prefs, "--debug-file", log]
try:
    path = shutil.which("orca")
    loader = importlib.machinery.SourceFileLoader("orca_command", path)
    command = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(command)
    command.otherOrcas, command.setProcessName, start = (lambda: []), (lambda name: False), command.main
except Exception:
    # Another Orca's start, which these changes do not fit: Orca as it is.
    os.execvp("orca", ["orca"] + arguments)
builtins.open = open_log_by_line
sys.argv = ["orca"] + arguments
sys.exit(start())
