"""Writes content data files and merges a tool's entries into the shared catalog (the content tools
share it, so every tool writes JSON and replaces its own catalog entries the same way)."""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def write_json(relative, value):
    path = ROOT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=2, ensure_ascii=False) + "\n")


def merge_catalog(entries, labels=()):
    """Replaces the catalog entries whose keys the tool owns by `entries`, appended at the end, and
    adds the labels the catalog does not list yet."""
    catalog_path = ROOT / "catalog.json"
    catalog = json.loads(catalog_path.read_text())
    owned = {entry["key"] for entry in entries}
    catalog["entries"] = [e for e in catalog["entries"] if e["key"] not in owned] + entries
    if labels:
        known = catalog.setdefault("labels", [])
        known.extend(label for label in labels if label not in known)
    catalog_path.write_text(json.dumps(catalog, indent=2) + "\n")
