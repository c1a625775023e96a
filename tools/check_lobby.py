#!/usr/bin/env python3
"""Plays the game into a later lobby and checks what that lobby shows. The bot plays the first seven
regular levels and the first big level, which the lobby offers after the fourth, in two runs, and a
new run's screenshot must show the lobby with its next-level button and the big-level button locked (its
grey look, waiting for regular level 12), with no error in any run's log. Usage:
check_lobby.py QUILLORY [--window]; with --window the lobby's run is in a window (under xvfb-run
when there is no display)."""
import os
import sys
import tempfile

from check_boot import launch, lobby_failures, log_errors, near, pixel, read_png

# The big-level button's locked panel, left of its text, above the next-level popup's frame.
BIG_LEVEL_LOCKED = (115, 115, 133)
BIG_LEVEL_LOCKED_AT = (0.06, 0.375)


def run(game, window, data, *arguments):
    command = [game, "--data-dir", data, *arguments]
    if window:
        command += ["--consent", "accept"]
    log = launch(command, window)
    return log, log_errors(log)


def main():
    game, window = sys.argv[1], "--window" in sys.argv[2:]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        # Four regular levels; the next run starts in the lobby, which offers the big level first. The
        # bot plays headless either way, on fixed frames; only the lobby's picture is taken in a window.
        for played in ("Played 4 levels (0 big)", "Played 4 levels (1 big)"):
            log, errors = run(game, False, folder, "--autoplay", "4")
            failures += errors
            if played not in log:
                failures.append(f"the bot's run did not say '{played}':\n{log}")
        shot = os.path.join(folder, "lobby.png")
        _, errors = run(game, window, folder, "--frames", "240", "--screenshot", shot)
        failures += errors
        image = read_png(shot)
        failures += lobby_failures(image, "lobby")
        if not near(pixel(image, *BIG_LEVEL_LOCKED_AT), BIG_LEVEL_LOCKED, 12):
            failures.append(f"the big-level button is not locked, {pixel(image, *BIG_LEVEL_LOCKED_AT)}")
    mode = "window" if window else "headless"
    if failures:
        raise SystemExit(f"Lobby check ({mode}) failed:\n" + "\n".join(failures))
    print(f"Lobby check ({mode}): after seven levels and a big level, the lobby with the next big level locked")


if __name__ == "__main__":
    main()
