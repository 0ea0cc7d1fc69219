#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end test of Orvik Chronika on a real X server.

Starts a private Xvfb with a window manager, runs the program with an empty
HOME and works it only from the outside, as a user would: keys and clicks
(xdotool), the clipboard (xclip) and the settings file it leaves behind. A
second run with the same HOME checks that the inputs, the Auto Copy option and
the open log window come back.

Usage: chronika_e2e.py PATH/TO/OrvikChronika

Each step has its own time limit. A failed step prints what went wrong, saves a
screenshot of the X screen into the test's folder (kept, its path printed) and
makes the test exit non-zero; steps that do not depend on it still run, so one
run reports every failure it can see.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

EXPECTED_AGE = "4 Years 2 Months 14 Days "  # the trailing blank is part of the answer
BIRTH = "01/01/1901"
EVENT = "15/03/1905"
MAIN_TITLE = "Chronika"
LOG_TITLE = "Orvik Chronika Log"
APP_TITLE = "Orvik Chronika"  # message boxes
SETTINGS_NAME = "OrvikChronika.INI"
LOCALE = "en_GB.UTF-8"  # day-first dates with "/"
SENTINEL = "chronika-e2e: clipboard not yet written"

START_TIMEOUT = 15.0  # a cold start on a busy machine
STEP_TIMEOUT = 5.0

# Client-area layout of the main window at 96 dpi: the Birth field starts at
# 72, 28 below the menu bar and is 121 x 21; the client area is 231 x 211
# below the menu bar.
CLIENT_WIDTH = 231
CLIENT_HEIGHT_BELOW_MENU = 211
BIRTH_CLICK = (110, 38)  # inside the text, clear of the drop-down button

PACKAGE_OF_TOOL = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "xclip": "xclip",
    "import": "imagemagick",
}


class StepFailed(Exception):
    """A step did not see what it expected; the message says what it saw."""


class Interrupted(BaseException):
    """A signal asked the test to stop; cleanup still runs."""


def on_signal(signum, _frame):
    raise Interrupted(f"stopped by signal {signal.Signals(signum).name}")


def die_with_parent():
    # Runs in each child before exec: if this script is killed outright
    # (SIGKILL from a test runner's timeout), the children go with it.
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Session:
    """The X server, the window manager, the program runs and the test folder."""

    def __init__(self, program):
        self.program = os.path.abspath(program)
        self.folder = tempfile.mkdtemp(prefix="chronika-e2e-")
        self.home = os.path.join(self.folder, "home")
        self.config = os.path.join(self.home, ".config")
        self.runtime = os.path.join(self.folder, "runtime")
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)
        self.display = None
        self.xvfb = None
        self.wm = None
        self.app = None
        self.app_log = None
        self.clipboard_owners = []
        self.run_number = 0
        self.locpath = None
        self.failures = []
        self.step_name = "setup"

    # ---- processes -------------------------------------------------------

    def spawn(self, args, env, log_name):
        log = open(os.path.join(self.folder, log_name), "wb")
        try:
            return subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                    stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        finally:
            log.close()

    def x_env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("XAUTHORITY", None)
        return env

    def start_x(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.folder, "xvfb.log"), "wb")
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp", "-noreset"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                pass_fds=(write_end,), preexec_fn=die_with_parent)
        finally:
            log.close()
            os.close(write_end)
        number = b""
        deadline = time.monotonic() + START_TIMEOUT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(left, 0))
            chunk = os.read(read_end, 32) if ready else b""
            if not chunk:
                os.close(read_end)
                raise StepFailed("Xvfb did not report a display number "
                                 f"(see {os.path.join(self.folder, 'xvfb.log')})")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

        ready_mark = os.path.join(self.folder, "wm-ready")
        wm_home = os.path.join(self.folder, "wm-home")
        os.makedirs(wm_home)
        env = self.x_env()
        env["HOME"] = wm_home
        env["XDG_CONFIG_HOME"] = os.path.join(wm_home, ".config")
        env["XDG_CACHE_HOME"] = os.path.join(wm_home, ".cache")
        # openbox runs its --startup command once it manages the screen.
        self.wm = self.spawn(["openbox", "--sm-disable", "--startup", f"touch {ready_mark}"],
                             env, "openbox.log")
        wait_until(lambda: os.path.exists(ready_mark), START_TIMEOUT,
                   "openbox did not finish starting (see openbox.log)")

    def app_env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "LC_", "XDG_")) and k not in (
                   "LANG", "LANGUAGE", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
                   "SESSION_MANAGER", "DESKTOP_SESSION")}
        env.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_RUNTIME_DIR": self.runtime,
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": LOCALE,
            "LANG": LOCALE,
        })
        if self.locpath:
            env["LOCPATH"] = self.locpath
        return env

    def start_app(self):
        self.run_number += 1
        self.app_log = f"program-run{self.run_number}.log"
        self.app = self.spawn([self.program], self.app_env(), self.app_log)

    def wait_app_exit(self, timeout):
        try:
            return self.app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self, process):
        if process is None or process.poll() is not None:
            return
        process.terminate()
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def close(self):
        # The program first, while its X server is still there.
        for process in (self.app, *self.clipboard_owners, self.wm, self.xvfb):
            self.stop(process)

    # ---- locale ----------------------------------------------------------

    def ensure_locale(self):
        # ctest builds the locale into the build tree and names that folder
        # in LOCPATH (cmake/TestLocales.cmake); by hand, the system's serves.
        self.locpath = os.environ.get("LOCPATH")
        if self.locpath:
            if not os.path.isdir(os.path.join(self.locpath, LOCALE)):
                raise StepFailed(f"locale {LOCALE} is not in LOCPATH={self.locpath}")
            return
        names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
        wanted = LOCALE.lower().replace("-", "")
        if not any(name.lower().replace("-", "") == wanted for name in names):
            raise StepFailed(f"locale {LOCALE} is not installed; run the test under ctest, "
                             "which builds it (Debian package: locales)")

    # ---- X tools ---------------------------------------------------------

    def x(self, *args, timeout=STEP_TIMEOUT, what=None):
        """Runs an X tool on the test's display; its stdout, or StepFailed."""
        try:
            done = subprocess.run(list(args), env=self.x_env(), capture_output=True, text=True,
                                  timeout=timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"{what or ' '.join(args)}: no answer within {timeout:g} s")
        if done.returncode != 0:
            raise StepFailed(f"{what or ' '.join(args)}: failed "
                             f"({done.stderr.strip() or 'exit code %d' % done.returncode})")
        return done.stdout

    def wait_window(self, title, timeout, what):
        out = self.x("xdotool", "search", "--sync", "--onlyvisible", "--name",
                     "^" + re.escape(title) + "$", timeout=timeout, what=what)
        return out.split()[0]

    def app_windows(self):
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)],
                              env=self.x_env(), capture_output=True, text=True, timeout=STEP_TIMEOUT)
        return set(done.stdout.split())

    def shown_named(self, title):
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                               "^" + re.escape(title) + "$"],
                              env=self.x_env(), capture_output=True, text=True, timeout=STEP_TIMEOUT)
        return bool(done.stdout.split())

    def activate(self, window):
        self.x("xdotool", "windowactivate", "--sync", window, "windowfocus", "--sync", window,
               what=f"activating window {window}")

    def keys(self, *keys):
        self.x("xdotool", "key", "--clearmodifiers", *keys)

    def type_text(self, text):
        self.x("xdotool", "type", "--clearmodifiers", "--delay", "20", text)

    def click_at(self, window, x, y):
        self.x("xdotool", "mousemove", "--window", window, "--sync", str(x), str(y), "click", "1")

    def window_size(self, window):
        out = self.x("xdotool", "getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def set_clipboard(self, text):
        # xclip -quiet stays in the foreground as the owner until the program
        # takes the clipboard; waiting until the placeholder reads back rules
        # out a late xclip taking the clipboard back from the program.
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                 env=self.x_env(), stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 preexec_fn=die_with_parent)
        self.clipboard_owners.append(owner)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        wait_until(lambda: self.clipboard() == text, STEP_TIMEOUT,
                   "xclip could not put the test's placeholder on the clipboard")

    def clipboard(self):
        try:
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.x_env(),
                                  capture_output=True, timeout=2)
        except subprocess.TimeoutExpired:
            return None
        return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else None

    def copied_text(self, timeout):
        """What the program put on the clipboard in place of the placeholder,
        or None when it still holds the placeholder after timeout."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.clipboard()
            if text not in (None, SENTINEL):
                return text
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.05)

    def screenshot(self, name):
        path = os.path.join(self.folder, name)
        try:
            if shutil.which("import"):
                subprocess.run(["import", "-window", "root", path], env=self.x_env(),
                               capture_output=True, timeout=10, check=True)
            else:
                path = os.path.splitext(path)[0] + ".xwd"
                subprocess.run(["xwd", "-root", "-silent", "-out", path], env=self.x_env(),
                               capture_output=True, timeout=10, check=True)
            return path
        except (subprocess.SubprocessError, OSError) as error:
            return f"(no screenshot: {error})"


def wait_until(condition, timeout, message, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise StepFailed(message)
        time.sleep(interval)


def read_ini(path):
    """Sections in file order: {section: {key: value}}, with exact names.

    Anything but section lines and key=value lines is a fault: the file holds
    nothing else.
    """
    sections = {}
    current = None
    with open(path, encoding="utf-8", errors="replace") as handle:
        for number, raw in enumerate(handle, 1):
            line = raw.rstrip("\r\n")
            if not line.strip():
                continue
            header = re.fullmatch(r"\[([^\]]+)\]", line.strip())
            if header:
                current = sections.setdefault(header.group(1), {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                current[key] = value
            else:
                raise StepFailed(f"{SETTINGS_NAME} line {number} is neither a section nor a "
                                 f"key=value line: {line!r}")
    return sections


def check_ini(path):
    if not os.path.exists(path):
        found = sorted(os.path.relpath(os.path.join(d, f), os.path.dirname(os.path.dirname(path)))
                       for d, _, files in os.walk(os.path.dirname(os.path.dirname(path)))
                       for f in files)
        raise StepFailed(f"no settings file at {path} after exit; files under HOME: "
                         f"{found or 'none'}")
    sections = read_ini(path)
    with open(path, encoding="utf-8", errors="replace") as handle:
        content = handle.read()
    position = r"-?\d+,-?\d+,-?\d+,-?\d+"
    expected = {
        "TChronikaFm": {
            "FormVersion": "0",
            "NormPos": position,
            "Visible": "0",  # written as the main window closed
            "Birth_Text": re.escape(BIRTH),
            "Event_Text": re.escape(EVENT),
            "AutoCopy_Checked": "True",
            "ViewLog1_Checked": "True",
        },
        "TViewLogFm": {
            "FormVersion": "0",
            "NormPos": position,
            "Visible": "1",  # the log window was open at exit
        },
    }
    problems = []
    for section, keys in expected.items():
        if section not in sections:
            problems.append(f"section [{section}] is missing")
            continue
        for key, pattern in keys.items():
            value = sections[section].get(key)
            if value is None:
                problems.append(f"[{section}] has no {key}=")
            elif not re.fullmatch(pattern, value):
                problems.append(f"[{section}] {key}={value!r}, expected {key}={pattern}")
            elif key == "NormPos":
                left, top, right, bottom = map(int, value.split(","))
                if right <= left or bottom <= top:
                    problems.append(f"[{section}] NormPos={value} is not a rectangle")
    if problems:
        raise StepFailed("settings file " + path + ": " + "; ".join(problems)
                         + "\n--- file ---\n" + content + "--- end ---")


class Runner:
    def __init__(self, session):
        self.s = session
        self.started = time.monotonic()

    def step(self, label, action, fatal=True):
        """Runs one step; a failure is recorded with a screenshot."""
        begun = time.monotonic()
        self.s.step_name = label
        try:
            action()
        except StepFailed as failure:
            shot = self.s.screenshot("failure-step-" + re.sub(r"[^0-9a-z]+", "-",
                                                             label.split(":")[0].lower()) + ".png")
            print(f"FAIL  {label}\n      {failure}\n      screenshot: {shot}", flush=True)
            self.s.failures.append(label)
            if fatal:
                raise
            return False
        print(f"ok    {label} ({time.monotonic() - begun:.1f} s)", flush=True)
        return True


def main():
    if len(sys.argv) != 2:
        print("usage: chronika_e2e.py PATH/TO/OrvikChronika", file=sys.stderr)
        return 2
    missing = [f"{tool} (Debian package {package})" for tool, package in PACKAGE_OF_TOOL.items()
               if not shutil.which(tool)]
    if missing:
        print("e2e: missing tools: " + ", ".join(missing), file=sys.stderr)
        return 1
    if not os.access(sys.argv[1], os.X_OK):
        print(f"e2e: {sys.argv[1]} is not an executable program", file=sys.stderr)
        return 1

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, on_signal)

    s = Session(sys.argv[1])
    r = Runner(s)
    print(f"e2e: test folder {s.folder}", flush=True)
    settings_file = os.path.join(s.config, SETTINGS_NAME)
    state = {}
    try:
        def setup():
            s.ensure_locale()
            s.start_x()
            print(f"      display {s.display}, window manager openbox", flush=True)
        r.step("0: start Xvfb 1024x768x24 and the window manager", setup)

        # ---- first run: empty HOME ----------------------------------------

        def wait_main():
            s.start_app()
            state["main"] = s.wait_window(MAIN_TITLE, START_TIMEOUT,
                                          f'waiting for a window titled exactly "{MAIN_TITLE}"')
            s.activate(state["main"])
        r.step(f'1: the main window "{MAIN_TITLE}" appears', wait_main)

        r.step('2: Alt+A selects "Age at Event" (shown by step 5)', lambda: s.keys("alt+a"))

        def type_dates():
            width, height = s.window_size(state["main"])
            scale = width / CLIENT_WIDTH
            menu_height = height - round(CLIENT_HEIGHT_BELOW_MENU * scale)
            s.click_at(state["main"], round(BIRTH_CLICK[0] * scale),
                       menu_height + round(BIRTH_CLICK[1] * scale))
            s.keys("Home", "shift+End")
            s.type_text(BIRTH)
            s.keys("Tab", "Home", "shift+End")
            s.type_text(EVENT)
        r.step(f"3: type Birth {BIRTH}, Tab, Event {EVENT}", type_dates)

        r.step("4: Ctrl+A turns Auto Copy on (shown by step 5)", lambda: s.keys("ctrl+a"))

        def calculate_and_read(step_what):
            def action():
                s.set_clipboard(SENTINEL)
                s.keys("Return")
                seen = s.copied_text(STEP_TIMEOUT)
                if seen is None:
                    raise StepFailed(f"{step_what}: {STEP_TIMEOUT:g} s after Enter the clipboard "
                                     f"still holds the test's placeholder: nothing was copied "
                                     "(Auto Copy off, or no calculation)")
                if seen != EXPECTED_AGE:
                    raise StepFailed(f"{step_what}: clipboard holds {seen!r}, "
                                     f"expected {EXPECTED_AGE!r}")
            return action
        r.step(f'5: Enter calculates; the clipboard holds "{EXPECTED_AGE}"',
               calculate_and_read("first run"))

        def open_log():
            s.keys("ctrl+l")
            s.wait_window(LOG_TITLE, STEP_TIMEOUT,
                          f'after Ctrl+L, waiting for a window titled "{LOG_TITLE}" '
                          "(the log window is not shown)")
        r.step(f'6: Ctrl+L shows the window "{LOG_TITLE}"', open_log, fatal=False)

        def exit_by_menu(step_what):
            def action():
                s.activate(state["main"])
                before = s.app_windows()
                s.keys("alt+f")
                # The menu grabs the keyboard once it is up; "x" must not
                # reach the main window before that.
                wait_until(lambda: s.app_windows() - before, STEP_TIMEOUT,
                           f"{step_what}: Alt+F opened no File menu")
                s.keys("x")
                # The log holds a calculation not saved: Exit asks first,
                # in a box titled with the program's name; D discards.
                wait_until(lambda: s.app.poll() is not None or s.shown_named(APP_TITLE),
                           STEP_TIMEOUT, f"{step_what}: File > Exit neither ended nor asked")
                if s.app.poll() is None:
                    s.keys("d")
                code = s.wait_app_exit(STEP_TIMEOUT)
                if code is None:
                    raise StepFailed(f"{step_what}: the program was still running "
                                     f"{STEP_TIMEOUT:g} s after File > Exit")
                if code != 0:
                    how = (f"was killed by {signal.Signals(-code).name}" if code < 0
                           else f"ended with exit code {code}")
                    raise StepFailed(f"{step_what}: after File > Exit the program {how}")
            return action
        r.step("7: File > Exit (Alt+F, x) ends the program with exit code 0",
               exit_by_menu("first run"))

        r.step(f"8: {SETTINGS_NAME} holds the inputs, the options and the open log window",
               lambda: check_ini(settings_file), fatal=False)

        # ---- second run: same HOME ----------------------------------------

        r.step("9.1: a second start shows the main window again", wait_main)

        def log_restored():
            s.wait_window(LOG_TITLE, STEP_TIMEOUT,
                          f'waiting for "{LOG_TITLE}" to open by itself at start '
                          "(View Log restored from the settings file)")
        r.step("9.2: the log window opens again without Ctrl+L", log_restored, fatal=False)

        def recalculate():
            s.activate(state["main"])
            s.keys("alt+a")
            try:
                calculate_and_read("second run, nothing typed")()
            except StepFailed as failure:
                if "placeholder" not in str(failure):
                    raise StepFailed(f"{failure} (the dates were not restored)")
                # Nothing copied: Auto Copy did not come back. Turn it on by
                # hand and calculate again to see whether the dates did.
                s.keys("ctrl+a")
                s.set_clipboard(SENTINEL)
                s.keys("Return")
                seen = s.copied_text(STEP_TIMEOUT)
                dates = ("the dates were restored" if seen == EXPECTED_AGE else
                         "the dates were not restored either: with Auto Copy turned on by hand "
                         f"the answer is {seen!r}")
                raise StepFailed(f"{failure}\n      so Auto Copy was not restored; {dates}")
        r.step(f'9.3: Alt+A, Enter: the clipboard holds "{EXPECTED_AGE}" again '
               "(both dates and Auto Copy restored)", recalculate, fatal=False)

        r.step("9.4: File > Exit ends the second run with exit code 0",
               exit_by_menu("second run"))
    except StepFailed:
        pass  # reported by its step
    except Interrupted as stop:
        print(f"e2e: {stop} during step {s.step_name}", flush=True)
        s.failures.append(str(stop))
    finally:
        s.close()

    took = time.monotonic() - r.started
    if s.failures:
        # The X server's and the window manager's logs matter only when they
        # did not start; openbox always notes its missing Debian menu.
        shown = [n for n in sorted(os.listdir(s.folder)) if n.startswith("program-")]
        if any(label.startswith("0:") for label in s.failures):
            shown += ["xvfb.log", "openbox.log"]
        for log_name in (n for n in shown if os.path.exists(os.path.join(s.folder, n))):
            with open(os.path.join(s.folder, log_name), errors="replace") as handle:
                text = handle.read().strip()
            if text:
                print(f"--- {log_name} (last lines) ---\n" + "\n".join(text.splitlines()[-15:]))
        print(f"e2e: FAILED ({len(s.failures)} step(s)) in {took:.1f} s; "
              f"screenshots and logs kept in {s.folder}", flush=True)
        return 1
    shutil.rmtree(s.folder, ignore_errors=True)
    print(f"e2e: all steps passed in {took:.1f} s", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
