#!/usr/bin/env python3
"""The editor on a (virtual) display: time from launch to the main window shown with "/quick",
for an empty document and a large one, beside LibreOffice Calc opening the same content as .ods;
the idle CPU of the editor over 30 s with the large document open; its memory as a multiple of
the file's size. Prints Markdown tables.

    editor_startup.py TABRINO DOC.tabrino DOC.ods [RUNS]

Needs DISPLAY (an Xvfb display is fine) and xdotool. Each run starts from a fresh home folder
whose data folder exists, so the editor opens its main window (no first-run welcome) and the
document is given on the command line.
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


def fresh_home():
    home = tempfile.mkdtemp(prefix="tabrino-bench-")
    os.makedirs(os.path.join(home, "data", "Tabrino"))
    os.makedirs(os.path.join(home, "Documents"))
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=home)
    return home, env


class Exited(Exception):
    """The program ended before its window showed."""


def window_shown(pattern):
    """True when a visible window's name matches `pattern`."""
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def wait_window(pattern, timeout=180, proc=None):
    """Blocks until a visible window whose name matches `pattern` exists. Polls every 10 ms
    (xdotool's own --sync waits half a second between its tries). Raises Exited when `proc` ends
    first."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if proc is not None and proc.poll() is not None:
            raise Exited(proc.returncode)
        if window_shown(pattern):
            return
        time.sleep(0.01)
    raise subprocess.TimeoutExpired(pattern, timeout)


def wait_gone(pattern, timeout=30):
    """Blocks until no visible window's name matches `pattern`: a killed program's window can
    outlive it for a moment, and the next start must not be timed against it."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if not window_shown(pattern):
            return
        time.sleep(0.01)
    raise subprocess.TimeoutExpired(pattern, timeout)


def launch(cmd, env, errors=None):
    return subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL,
                            stderr=errors or subprocess.DEVNULL, start_new_session=True)


# Starts that ended before a window showed because the display refused the connection (a busy
# Xvfb does so now and then); they are started again and counted, not timed.
refused_starts = 0


def stop(proc):
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    proc.wait()


def time_to_window(cmd, pattern, runs, prepare=None):
    global refused_starts
    times = []
    while len(times) < runs:
        wait_gone(pattern)
        home, env = fresh_home()
        if prepare:
            prepare(home)
        errors_path = os.path.join(home, "stderr.txt")
        with open(errors_path, "w") as errors:
            start = time.monotonic()
            proc = launch(cmd(home), env, errors)
            try:
                wait_window(pattern, proc=proc)
                times.append(time.monotonic() - start)
            except Exited:
                with open(errors_path) as f:
                    said = f.read()
                if "could not connect to display" not in said or refused_starts >= 3 * runs:
                    raise
                refused_starts += 1
        stop(proc)
        shutil.rmtree(home, ignore_errors=True)
    return statistics.median(times)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    tabrino, doc, ods = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    title = "Tabrino - Main GUI"

    empty = time_to_window(lambda h: [tabrino, "/quick"], title, runs)
    large = time_to_window(lambda h: [tabrino, doc, "/quick"], title, max(1, runs // 2))

    lo_profile = lambda h: "-env:UserInstallation=file://" + h + "/lo"
    lo_empty = lo_large = None
    if shutil.which("soffice"):
        warm_home, env = fresh_home()
        try:
            # A first start creates LibreOffice's profile; it is kept out of the figures.
            p = launch(["soffice", lo_profile(warm_home), "--calc", "--norestore"], env)
            wait_window("LibreOffice Calc")
            stop(p)
            wait_gone("LibreOffice Calc")
            lo_empty = time_to_window(
                lambda h: ["soffice", lo_profile(warm_home), "--calc", "--norestore"],
                "LibreOffice Calc", runs)
            # A killed Calc leaves its lock file beside the document, and the next start would
            # ask about it instead of opening the document.
            lock = os.path.join(os.path.dirname(ods), ".~lock." + os.path.basename(ods) + "#")
            lo_large = time_to_window(
                lambda h: ["soffice", lo_profile(warm_home), "--calc", "--norestore", ods],
                os.path.basename(ods), max(1, runs // 2),
                prepare=lambda h: os.path.exists(lock) and os.remove(lock))
        except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
            print("LibreOffice Calc did not open a window", file=sys.stderr)
        finally:
            shutil.rmtree(warm_home, ignore_errors=True)

    # Idle: the large document open, nothing happening.
    home, env = fresh_home()
    proc = launch([tabrino, doc, "/quick"], env)
    wait_window(title)
    time.sleep(5)
    before = cpu_seconds(proc.pid)
    time.sleep(30)
    idle = (cpu_seconds(proc.pid) - before) / 30 * 100
    rss = rss_kb(proc.pid)
    stop(proc)
    shutil.rmtree(home, ignore_errors=True)

    size = os.path.getsize(doc)
    ratio = lambda a, b: f"{b / a:.1f}x" if a and b else "n/a"
    fmt = lambda s: f"{s:.2f} s" if s is not None else "n/a"
    print(f"| start-up to the main window (median) | Tabrino | LibreOffice Calc | Calc / Tabrino |")
    print(f"|---|---|---|---|")
    print(f"| empty document | {fmt(empty)} | {fmt(lo_empty)} | {ratio(empty, lo_empty)} |")
    print(f"| {os.path.basename(doc)} ({size / 1e6:.0f} MB) | {fmt(large)} | {fmt(lo_large)} | {ratio(large, lo_large)} |")
    print()
    if refused_starts:
        print(f"Starts the display refused (started again, not timed): {refused_starts}")
        print()
    print(f"| idle CPU over 30 s, document open | memory (RSS) | RSS / file size |")
    print(f"|---|---|---|")
    print(f"| {idle:.2f} % of one core | {rss / 1024:.0f} MB | {rss * 1024 / size:.1f}x |")


if __name__ == "__main__":
    main()
