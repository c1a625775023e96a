#!/usr/bin/env python3
"""Runs the game through its start-up steps with the SDK stand-ins and checks what a player sees:
headless with the consent declined every registered step starts in table order and the lobby
follows; a 2 s remote-config fetch leaves the bar part-filled at 1 s; a 9 s fetch shows the
slow-connection line at 8 s; in a window without a consent answer the consent overlay shows, and
with --consent accept the game reaches the lobby. Usage: check_startup.py QUILLORY [--window]."""
import json
import os
import sys
import tempfile

from check_boot import launch, near, pixel, read_png, LOBBY

BAR_FILL = (242, 158, 51)
BAR_BACKGROUND = (13, 18, 28)
INDICATOR_TEXT = (217, 224, 242)
CONSENT_PANEL = (41, 51, 82)
STEPS = ["Local Notification", "TarrelSdk", "Consent", "Balance", "RemoteConfig", "Crashlytic", "GameScene",
         "LoadProgress"]
FIRST_FRAME = ["Local Notification", "Consent", "Balance", "RemoteConfig", "LoadProgress"]


def run(game, data, args, window=False):
    return launch([game, "--data-dir", data] + args, window)


def fresh(folder, name, config=None):
    data = os.path.join(folder, name)
    os.makedirs(os.path.join(data, "standins"))
    if config is not None:
        with open(os.path.join(data, "standins", "config.json"), "w") as f:
            json.dump(config, f)
    return data


def started(log):
    prefix = "[Initialization] Running step: "
    names = []
    for line in log.splitlines():
        if line.startswith(prefix):
            names.append(line[len(prefix):].split(" (")[0])
    return names


def headless_checks(game, folder, failures):
    data = fresh(folder, "declined")
    shot = os.path.join(folder, "declined.png")
    log = run(game, data, ["--consent", "decline", "--frames", "120", "--screenshot", shot])
    names = started(log)
    # The steps that need nothing start in the first frame, in table order; the others follow
    # what they wait for. LoadProgress is there once the save unit registers it.
    registered = [name for name in STEPS if name != "LoadProgress" or "LoadProgress" in names]
    first = [name for name in registered if name in FIRST_FRAME]
    if names[:len(first)] != first:
        failures.append(f"first-frame steps out of order: {names}")
    if sorted(names) != sorted(registered):
        failures.append(f"started {names}, expected {registered}\n{log}")
    if not near(pixel(read_png(shot), 0.5, 0.85), LOBBY):
        failures.append("declined run: no lobby")
    if os.path.exists(os.path.join(data, "standins", "consent.json")):
        failures.append("a command-line answer was stored")

    data = fresh(folder, "delay2", {"remoteConfig": {"delaySeconds": 2}})
    shot = os.path.join(folder, "delay2.png")
    run(game, data, ["--consent", "decline", "--seconds", "1", "--screenshot", shot])
    image = read_png(shot)
    if not near(pixel(image, 0.15, 0.3), BAR_FILL) or not near(pixel(image, 0.85, 0.3), BAR_BACKGROUND):
        failures.append(f"2 s fetch at 1 s: bar not part-filled, {pixel(image, 0.15, 0.3)} {pixel(image, 0.85, 0.3)}")

    data = fresh(folder, "delay9", {"remoteConfig": {"delaySeconds": 9}})
    shot = os.path.join(folder, "delay9.png")
    run(game, data, ["--consent", "decline", "--seconds", "8", "--screenshot", shot])
    image = read_png(shot)
    band = [pixel(image, x / 100, 0.25) for x in range(30, 70)]
    if not any(near(colour, INDICATOR_TEXT, 40) for colour in band):
        failures.append("9 s fetch at 8 s: no slow-connection line")


def window_checks(game, folder, failures):
    data = fresh(folder, "asking")
    shot = os.path.join(folder, "asking.png")
    run(game, data, ["--frames", "30", "--screenshot", shot], window=True)
    if not near(pixel(read_png(shot), 0.5, 0.55), CONSENT_PANEL):
        failures.append(f"no consent overlay without an answer, {pixel(read_png(shot), 0.5, 0.55)}")
    data = fresh(folder, "accepted")
    shot = os.path.join(folder, "accepted.png")
    run(game, data, ["--consent", "accept", "--frames", "120", "--screenshot", shot], window=True)
    if not near(pixel(read_png(shot), 0.5, 0.85), LOBBY):
        failures.append("accepted run in a window: no lobby")


def main():
    game, window = sys.argv[1], "--window" in sys.argv[2:]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        (window_checks if window else headless_checks)(game, folder, failures)
    mode = "window" if window else "headless"
    if failures:
        raise SystemExit(f"Start-up check ({mode}) failed:\n" + "\n".join(failures))
    print(f"Start-up check ({mode}): steps, progress, slow connection and consent as expected")


if __name__ == "__main__":
    main()
