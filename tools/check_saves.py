#!/usr/bin/env python3
"""Runs the game headless twice on one data folder and checks the save files: the first run
leaves "PlayerProgress.save" and "ProgressVariables.save" (saved when it quits), and the second
run, which loads them, leaves them byte for byte as they were; the player record holds the new
player's profile (the default nickname "Player"). Usage: check_saves.py QUILLORY"""
import os
import subprocess
import sys
import tempfile

FILES = ("PlayerProgress.save", "ProgressVariables.save")
DEFAULT_NICKNAME = b"Player"


def run(game, data_dir):
    result = subprocess.run([game, "--headless", "--frames", "120", "--data-dir", data_dir],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
    if result.returncode != 0:
        sys.exit(f"Failed to run '{game}': exit code {result.returncode}\n"
                 + result.stdout.decode(errors="replace"))


def read_saves(data_dir):
    saves = {}
    for name in FILES:
        path = os.path.join(data_dir, name)
        if not os.path.isfile(path):
            sys.exit(f"Failed to find '{path}': the run left no such save file")
        with open(path, "rb") as f:
            saves[name] = f.read()
        if not saves[name]:
            sys.exit(f"Failed to check '{path}': the save file is empty")
    return saves


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    game = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="quillory-saves-") as data_dir:
        run(game, data_dir)
        first = read_saves(data_dir)
        if DEFAULT_NICKNAME not in first["PlayerProgress.save"]:
            sys.exit("Failed to find the profile in 'PlayerProgress.save': no default nickname was saved")
        run(game, data_dir)
        second = read_saves(data_dir)
        for name in FILES:
            if first[name] != second[name]:
                sys.exit(f"Failed to keep '{name}': the second run changed it\n"
                         f"  first:  {first[name].hex()}\n  second: {second[name].hex()}")
    print("Both save files were written on quit and kept byte for byte by a second run")


if __name__ == "__main__":
    main()
