#!/usr/bin/env python3
"""Runs the game for a few frames and checks what it shows: an early frame has the loading screen
with its progress bar, a late one the lobby with the boot scene gone and the next-level popup's
start button up, and the log says the mandatory start-up load completed and reports no error. Usage: check_boot.py QUILLORY [--window]; with --window it
runs in a window (under xvfb-run when there is no display)."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

LOADING_BACKGROUND = (28, 41, 61)
BAR_BACKGROUND = (13, 18, 28)
LOBBY = (56, 133, 115)
# The regular next-level button, low in the lobby's next-level popup.
NEXT_LEVEL_BUTTON = (77, 140, 217)
NEXT_LEVEL_BUTTON_AT = (0.5, 0.16)


def read_png(path):
    """Returns (width, height, rows of RGBA tuples, top row first) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError(f"{path}: unsupported PNG format")
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, rows, channels


def pixel(image, fx, fy):
    """The colour at a fraction of the width and height, measured from the bottom-left."""
    width, height, rows, channels = image
    x, y = int(fx * (width - 1)), int((1 - fy) * (height - 1))
    return tuple(rows[y][x * channels:x * channels + 3])


def near(actual, expected, tolerance=8):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


def launch(command, window):
    """Runs the game's command line headless, or in a window (under xvfb-run without a display);
    returns its output and fails when the game does."""
    command = list(command)
    env = dict(os.environ)
    # The window system's libraries keep memory until exit, and a run stopped in the middle of
    # start-up leaves the pipeline's pending work unreclaimed; the test suites check leaks.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    if window:
        if not env.get("DISPLAY"):
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1400x24"] + command
    else:
        command.insert(1, "--headless")
    result = subprocess.run(command, capture_output=True, text=True, timeout=120, env=env)
    output = result.stdout + result.stderr
    if result.returncode != 0:
        raise SystemExit(f"{' '.join(command)} failed with {result.returncode}:\n{output}")
    return output


def run(game, frames, shot, window, data):
    command = [game, "--frames", str(frames), "--screenshot", shot, "--data-dir", data]
    # A window would ask for consent first; the answer is given here.
    if window:
        command += ["--consent", "accept"]
    return launch(command, window)


def log_errors(log):
    """The lines of a run's log that report an error."""
    return [line for line in log.splitlines() if line.startswith(("Error:", "Exception:"))]


def lobby_failures(image, frame):
    """What is missing from a screenshot of the lobby: its background or its next-level button."""
    failures = []
    if not near(pixel(image, 0.5, 0.85), LOBBY):
        failures.append(f"{frame}: no lobby, {pixel(image, 0.5, 0.85)}")
    # It may still be fading in; its blue is far from the lobby's green either way.
    if not near(pixel(image, *NEXT_LEVEL_BUTTON_AT), NEXT_LEVEL_BUTTON, 40):
        failures.append(f"{frame}: no next-level button, {pixel(image, *NEXT_LEVEL_BUTTON_AT)}")
    return failures


def main():
    game, window = sys.argv[1], "--window" in sys.argv[2:]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        early_png, late_png = os.path.join(folder, "early.png"), os.path.join(folder, "late.png")
        run(game, 1, early_png, window, folder)
        early = read_png(early_png)
        if not near(pixel(early, 0.5, 0.85), LOADING_BACKGROUND):
            failures.append(f"early frame: no loading screen, {pixel(early, 0.5, 0.85)}")
        if not near(pixel(early, 0.7, 0.3), BAR_BACKGROUND):
            failures.append(f"early frame: no progress bar, {pixel(early, 0.7, 0.3)}")

        log = run(game, 120, late_png, window, folder)
        failures += lobby_failures(read_png(late_png), "late frame")
        errors = log_errors(log)
        if errors:
            failures.append("log reports errors:\n" + "\n".join(errors))
        for line in ("[Initialization] Mandatory load completed", "[Initialization] Step completed: GameScene"):
            if line not in log:
                failures.append(f"log lacks '{line}':\n{log}")
    mode = "window" if window else "headless"
    if failures:
        raise SystemExit(f"Boot check ({mode}) failed:\n" + "\n".join(failures))
    print(f"Boot check ({mode}): loading screen, then the lobby with its next-level button")


if __name__ == "__main__":
    main()
