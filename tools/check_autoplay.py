#!/usr/bin/env python3
"""Lets the game's bot play the next LEVELS levels from a fresh data folder and checks the run: it
exits 0, its log has no error line, it says it played them all (losing and reviving the first hard
level, once it gets there), and its final screenshot shows the lobby's next-level button inside the
rectangle the bot reports. The data folder's ad stand-in has a rewarded video ready, so the revive
happens. Usage: check_autoplay.py QUILLORY LEVELS [--window]; with --window it plays in a window
(under xvfb-run when there is no display)."""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_boot import near, read_png  # noqa: E402

# The regular and the hard next-level button.
BUTTON_COLOURS = ((77, 140, 217), (217, 51, 51))
# Level_4, the fifth, is the first hard level.
FIRST_HARD_LEVEL = 5


def main():
    game, levels, window = sys.argv[1], int(sys.argv[2]), "--window" in sys.argv[3:]
    mode = "window" if window else "headless"
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "standins"))
        with open(os.path.join(folder, "standins", "config.json"), "w") as config:
            json.dump({"ads": {"rewardedVideo": "ready", "videoSeconds": 1}}, config)
        shot = os.path.join(folder, "autoplay.png")
        command = [game, "--autoplay", str(levels), "--data-dir", folder, "--screenshot", shot]
        env = dict(os.environ)
        # The window system's libraries keep memory until exit; the test suites check leaks.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        if window:
            command += ["--consent", "accept"]
            if not env.get("DISPLAY"):
                command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1400x24"] + command
        else:
            command.insert(1, "--headless")
        started = time.monotonic()
        result = subprocess.run(command, capture_output=True, text=True, timeout=600 + 120 * levels, env=env)
        seconds = time.monotonic() - started
        log = result.stdout + result.stderr
        if result.returncode != 0:
            raise SystemExit(f"Autoplay check ({mode}) failed: {' '.join(command)} exited {result.returncode}:\n{log}")

        failures = []
        errors = [line for line in log.splitlines() if line.startswith(("Error:", "Exception:"))]
        if errors:
            failures.append("log reports errors:\n" + "\n".join(errors))
        summary = re.search(r"Played (\d+) levels in (\d+) frames: (\d+) taps, (\d+) misses, (\d+) lost, (\d+) revived",
                            log)
        if summary is None or int(summary.group(1)) != levels:
            failures.append(f"the bot did not report {levels} levels played:\n{log}")
        elif levels >= FIRST_HARD_LEVEL and (summary.group(5), summary.group(6)) != ("2", "1"):
            failures.append(f"the first hard level was not lost twice and revived once: {summary.group(0)}")
        button = re.search(r"Next-level button at (-?\d+) (-?\d+), (\d+) x (\d+) px", log)
        if button is None:
            failures.append(f"the bot did not report the next-level button:\n{log}")
        else:
            x, y, w, h = (int(v) for v in button.groups())
            width, height, rows, channels = read_png(shot)
            inside = []
            # A few points inside the button, clear of its label in the middle.
            for fx, fy in ((0.12, 0.5), (0.88, 0.5), (0.5, 0.15), (0.5, 0.85), (0.2, 0.25), (0.8, 0.75)):
                px, py = int(x + fx * w), int(y + fy * h)
                if not (0 <= px < width and 0 <= py < height):
                    continue
                row = rows[height - 1 - py]
                inside.append(tuple(row[px * channels:px * channels + 3]))
            matching = [c for c in inside if any(near(c, colour, 40) for colour in BUTTON_COLOURS)]
            if len(matching) < 3:
                failures.append(f"the final screenshot has no next-level button at {x},{y} {w}x{h}: {inside}")
    if failures:
        raise SystemExit(f"Autoplay check ({mode}) failed:\n" + "\n".join(failures))
    print(f"Autoplay check ({mode}): {summary.group(0)} in {seconds:.0f} s; the last frame shows the next-level button")


if __name__ == "__main__":
    main()
