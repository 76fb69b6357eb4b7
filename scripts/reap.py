#!/usr/bin/env python3
"""Runs a command and, once it has ended, ends every process that it left behind (scripts/run).

    reap.py COMMAND [ARGUMENT...]

The command's descendants that outlive their parents, such as the notifier that the client
starts detached, become this program's children (Linux's child subreaper); those that end while
the command runs are reaped as they end; when the command ends, each one left is asked to end
(SIGTERM) and killed when it has not within a few seconds.
Processes started elsewhere are never touched. The exit status is the command's; SIGINT,
SIGTERM and SIGHUP are passed to the command as SIGTERM.
"""

import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
GRACE_SECONDS = 5.0
KILL_SECONDS = 5.0


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER) failed")


def reap_ended():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def children():
    """The PIDs of this program's running children."""
    me = os.getpid()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, encoding="utf-8", errors="replace") as file:
                stat = file.read()
        except OSError:
            continue
        # The name may hold blanks and parentheses: the fields after its last ")" are
        # the state and the parent's PID.
        state, parent = stat[stat.rindex(")") + 2:].split()[:2]
        if int(parent) == me and state != "Z":
            found.append(int(entry))
    return found


def end_leftovers():
    """Ends every child left, also those that the ending ones leave in turn; answers the PIDs
    that were signalled."""
    signalled = {}
    start = time.monotonic()
    while True:
        reap_ended()
        left = children()
        if not left:
            # The last ones may have ended since: none is left a zombie.
            reap_ended()
            return sorted(signalled)
        for pid in left:
            # Killed at once when it came after the grace time, as an ending one's own child.
            late = time.monotonic() - start > GRACE_SECONDS
            if pid not in signalled or (late and signalled[pid] != signal.SIGKILL):
                signalled[pid] = signal.SIGKILL if late else signal.SIGTERM
                try:
                    os.kill(pid, signalled[pid])
                except ProcessLookupError:
                    pass
        if time.monotonic() - start > GRACE_SECONDS + KILL_SECONDS:
            sys.stderr.write("reap: processes %s did not end\n" % left)
            return sorted(signalled)
        time.sleep(0.05)


def wait_reaping(command, deadline=None):
    """Waits for the command to end, reaping every other child as it ends meanwhile; answers
    the command's exit status as Popen gives it, or None once the deadline (time.monotonic)
    has passed with the command still running."""
    while True:
        pid, status = os.waitpid(-1, 0 if deadline is None else os.WNOHANG)
        if pid == command.pid:
            command.returncode = os.waitstatus_to_exitcode(status)
            return command.returncode
        if pid == 0:
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.1)


def exit_status(status):
    """A status as Popen gives it, a signal's as a shell gives it (128 and the signal)."""
    return status if status >= 0 else 128 - status


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    become_subreaper()
    command = subprocess.Popen(sys.argv[1:])

    def pass_on(signum, frame):
        if command.poll() is None:
            command.send_signal(signal.SIGTERM)

    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, pass_on)
    status = wait_reaping(command)
    end_leftovers()
    sys.exit(exit_status(status))


if __name__ == "__main__":
    main()
