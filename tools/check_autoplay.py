#!/usr/bin/env python3
"""Lets the game's bot play levels from a fresh data folder and checks every run: it exits 0, its
log has no error line, it says it played its levels (losing the first hard level of the run twice
and reviving it once), and its final screenshot shows the next-level button inside the rectangle
the bot reports. The data folder's ad stand-in has a rewarded video ready, so the revive happens;
with --video fails the video pays nothing, and the bot must restart the level from the popup the
failed video gives back.

Usage: check_autoplay.py QUILLORY RUNS [--big N] [--video ready|fails] [--window]. RUNS is the number of levels of each run, one
after another on the same data folder ("3", or "4,8,9,6"): the lobby's big-level button is there
only in the lobby a run starts in, so a run that starts when a big level has unlocked plays it
first; --big N requires N big levels played in all. With --window the runs are in a window (under xvfb-run when there is no display)."""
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
SUMMARY = re.compile(r"Played (\d+) levels \((\d+) big\) in (\d+) frames: (\d+) taps, (\d+) misses, "
                     r"(\d+) lost, (\d+) revived")
BUTTON = re.compile(r"Next-level button at (-?\d+) (-?\d+), (\d+) x (\d+) px")


def button_failures(shot, found):
    """What is wrong with the final screenshot: the button's colour must fill its rectangle."""
    x, y, w, h = (int(v) for v in found.groups())
    width, height, rows, channels = read_png(shot)
    inside = []
    # A few points inside the button, clear of its label in the middle.
    for fx, fy in ((0.12, 0.5), (0.88, 0.5), (0.5, 0.15), (0.5, 0.85), (0.2, 0.25), (0.8, 0.75)):
        px, py = int(x + fx * w), int(y + fy * h)
        if 0 <= px < width and 0 <= py < height:
            row = rows[height - 1 - py]
            inside.append(tuple(row[px * channels:px * channels + 3]))
    matching = [c for c in inside if any(near(c, colour, 40) for colour in BUTTON_COLOURS)]
    if len(matching) < 3:
        return [f"the final screenshot has no next-level button at {x},{y} {w}x{h}: {inside}"]
    return []


def play(game, levels, folder, shot, window):
    """One run of the bot; returns its output and how long it took, or stops on its failure."""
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
    log = result.stdout + result.stderr
    if result.returncode != 0:
        raise SystemExit(f"Autoplay check failed: {' '.join(command)} exited {result.returncode}:\n{log}")
    return log, time.monotonic() - started


def main():
    game, runs, window = sys.argv[1], [int(n) for n in sys.argv[2].split(",")], "--window" in sys.argv[3:]
    big = int(sys.argv[sys.argv.index("--big") + 1]) if "--big" in sys.argv else None
    video = sys.argv[sys.argv.index("--video") + 1] if "--video" in sys.argv else "ready"
    revives = 1 if video == "ready" else 0
    mode = "window" if window else "headless"
    failures, reports, big_played = [], [], 0
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "standins"))
        with open(os.path.join(folder, "standins", "config.json"), "w") as config:
            json.dump({"ads": {"rewardedVideo": video, "videoSeconds": 1}}, config)
        for number, levels in enumerate(runs, 1):
            shot = os.path.join(folder, f"autoplay-{number}.png")
            log, seconds = play(game, levels, folder, shot, window)
            errors = [line for line in log.splitlines() if line.startswith(("Error:", "Exception:"))]
            if errors:
                failures.append(f"run {number}: the log reports errors:\n" + "\n".join(errors))
            summary = SUMMARY.search(log)
            if summary is None or int(summary.group(1)) != levels:
                failures.append(f"run {number}: the bot did not report {levels} levels played:\n{log}")
                continue
            big_played += int(summary.group(2))
            lost, revived = int(summary.group(6)), int(summary.group(7))
            if (lost, revived) not in ((0, 0), (2, revives)):
                failures.append(f"run {number}: a hard level not lost twice and revived {revives} times: "
                                f"{summary.group(0)}")
            button = BUTTON.search(log)
            if button is None:
                failures.append(f"run {number}: the bot did not report the next-level button:\n{log}")
            else:
                failures += [f"run {number}: {failure}" for failure in button_failures(shot, button)]
            reports.append(f"{summary.group(0)} in {seconds:.0f} s")
    if big is not None and big_played != big:
        failures.append(f"{big_played} big levels played, not {big}")
    if failures:
        raise SystemExit(f"Autoplay check ({mode}) failed:\n" + "\n".join(failures))
    print(f"Autoplay check ({mode}): " + "; ".join(reports) + "; each last frame shows the next-level button")


if __name__ == "__main__":
    main()
