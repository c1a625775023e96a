#!/usr/bin/env python3
"""Runs the game in a window with the debug options (under xvfb-run when there is no display),
presses F12 once the start-up's mandatory load is done and checks that the last frame shows the
debug panel over the lobby, its title bar at the top. Usage: check_debug_panel.py QUILLORY [SHOT]
(SHOT keeps the screenshot)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_boot import LOBBY, near, pixel, read_png  # noqa: E402

# The panel's background, 94% opaque over the lobby, and the colour of its headings.
PANEL = (18, 28, 36)
HEADING = (242, 204, 76)


def heading_in_band(image, top, bottom):
    """Whether a pixel of a heading's colour shows in the left tenth of the band between the two
    fractions of the height, measured from the top."""
    for step in range(41):
        fy = 1 - (top + (bottom - top) * step / 40)
        for fx in (0.04 + 0.005 * i for i in range(16)):
            if near(pixel(image, fx, fy), HEADING, 40):
                return True
    return False


def wait_for(path, text, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        with open(path, errors="replace") as f:
            if text in f.read():
                return True
        time.sleep(0.2)
    return False


def inner(game, shot):
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    with tempfile.TemporaryDirectory() as folder:
        log_path = os.path.join(folder, "log.txt")
        with open(log_path, "w") as log:
            game_run = subprocess.Popen(
                [game, "--debug-options", "--consent", "accept", "--seconds", "12", "--screenshot", shot,
                 "--data-dir", os.path.join(folder, "data")],
                stdout=log, stderr=subprocess.STDOUT, env=env)
            try:
                if not wait_for(log_path, "[Initialization] Mandatory load completed", 60):
                    raise SystemExit("Debug panel check failed: the start-up did not complete")
                window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(game_run.pid)],
                                        capture_output=True, text=True, timeout=30).stdout.split()
                if not window:
                    raise SystemExit("Debug panel check failed: the game's window was not found")
                subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], timeout=30)
                subprocess.run(["xdotool", "key", "--window", window[0], "F12"], timeout=30)
                game_run.wait(timeout=120)
            finally:
                if game_run.poll() is None:
                    game_run.kill()
        with open(log_path, errors="replace") as f:
            output = f.read()
    if game_run.returncode != 0:
        raise SystemExit(f"Debug panel check failed: the game ended with {game_run.returncode}:\n{output}")
    image = read_png(shot)
    failures = []
    if not near(pixel(image, 0.5, 0.5), PANEL, 14):
        failures.append(f"no panel in the middle: {pixel(image, 0.5, 0.5)}")
    if near(pixel(image, 0.5, 0.85), LOBBY):
        failures.append("the lobby shows uncovered")
    # The list opens at its top: the first heading sits in the row right under the title bar.
    if not heading_in_band(image, 0.07, 0.10):
        failures.append("the list's first heading does not show under the title")
    if failures:
        raise SystemExit("Debug panel check failed:\n" + "\n".join(failures))
    print("Debug panel check: F12 shows the panel over the lobby")


def main():
    if sys.argv[1] == "--inner":
        inner(sys.argv[2], sys.argv[3])
        return
    game = os.path.abspath(sys.argv[1])
    keep = sys.argv[2] if len(sys.argv) > 2 else None
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "panel.png")
        command = [sys.executable, os.path.abspath(__file__), "--inner", game, shot]
        if not os.environ.get("DISPLAY"):
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1400x24"] + command
        result = subprocess.run(command, capture_output=True, text=True, timeout=240)
        sys.stdout.write(result.stdout)
        sys.stderr.write(result.stderr)
        if result.returncode == 0 and keep:
            shutil.copyfile(shot, keep)
        sys.exit(result.returncode)


if __name__ == "__main__":
    main()
