#!/usr/bin/env python3
"""Puts the shipped levels in a new order, so that level_NN is the NN-th level
everywhere: the map, the solution, the level asset and both phrase tables.

    tools/levels/renumber_levels.py 1 2 3 4 11 10 6 ...   # the old numbers, in play order

The i-th number given is the level that becomes level i. Files move with
`git mv` (through temporary names, so no file is written over); inside them
the level's name follows: a solution's `level` and `map` lines and its first
comment, a level asset's `levelTemplate`, a map's description placeholder,
and the phrases level/level_NN/desc and /tip. The setting stays with the
place in the list: each level asset takes the `setting` of the asset that
held its new number before, since a setting only swaps art and music.
Prints the old -> new table. Run it from the repository's root.
"""
import json
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path("assets")
MAPS = ROOT / "Levels/Maps"
SOLUTIONS = ROOT / "Levels/Solutions"
CONFIGS = ROOT / "Levels/Config"
TABLES = [ROOT / "Localization/en.json", ROOT / "Localization/zh-Hans.json"]
NAME = re.compile(r"level_(\d\d)")


def name(n):
    return f"level_{n:02d}"


def fail(message):
    sys.exit(f"renumber_levels: {message}")


def read_order(args):
    try:
        order = [int(a) for a in args]
    except ValueError:
        fail(f"expected level numbers, got {' '.join(args)}")
    count = len(sorted(CONFIGS.glob("level_[0-9][0-9].json")))
    if sorted(order) != list(range(1, count + 1)):
        fail(f"give each of the {count} levels' old numbers exactly once (got {len(order)} numbers)")
    return {old: new for new, old in enumerate(order, start=1)}


def rename(old_to_new):
    moves = [(folder, ext) for folder, ext in ((MAPS, ".tmj"), (SOLUTIONS, ".replay"), (CONFIGS, ".json"))]
    for folder, ext in moves:
        for old, new in old_to_new.items():
            if old != new:
                src = folder / (name(old) + ext)
                subprocess.run(["git", "mv", str(src), str(folder / (name(new) + ext + ".renumbering"))], check=True)
        for old, new in old_to_new.items():
            if old != new:
                tmp = folder / (name(new) + ext + ".renumbering")
                subprocess.run(["git", "mv", str(tmp), str(folder / (name(new) + ext))], check=True)


def rewrite(path, fn):
    text = path.read_text(encoding="utf-8")
    changed = fn(text)
    if changed != text:
        path.write_text(changed, encoding="utf-8")


def renumber_files(old_to_new, settings):
    for old, new in old_to_new.items():
        n = name(new)

        def solution(text):
            text = re.sub(r"^level level_\d\d$", f"level {n}", text, flags=re.M)
            text = re.sub(r"^map Levels/Maps/level_\d\d$", f"map Levels/Maps/{n}", text, flags=re.M)
            return re.sub(r"^# Level \d+:", f"# Level {new}:", text, count=1, flags=re.M)

        rewrite(SOLUTIONS / f"{n}.replay", solution)
        rewrite(MAPS / f"{n}.tmj", lambda t: t.replace(f'"level/{name(old)}/desc"', f'"level/{n}/desc"'))
        config = {"levelTemplate": f"Levels/Maps/{n}"}
        if settings[new] is not None:
            config["setting"] = settings[new]
        (CONFIGS / f"{n}.json").write_text(json.dumps(config, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def renumber_phrases(old_to_new):
    key = re.compile(r'^\s*"level/level_(\d\d)/(desc|tip)":')
    for table in TABLES:
        lines = table.read_text(encoding="utf-8").split("\n")
        at = [i for i, line in enumerate(lines) if key.match(line)]
        if not at or at != list(range(at[0], at[-1] + 1)):
            fail(f"{table}: the level phrases are not one block of lines")
        last_has_comma = lines[at[-1]].rstrip().endswith(",")
        entries = []
        for i in at:
            m = key.match(lines[i])
            old = int(m.group(1))
            if old not in old_to_new:
                fail(f"{table}: line {i + 1}: a phrase of {name(old)}, which is not in the list")
            new = old_to_new[old]
            line = lines[i].rstrip().rstrip(",").replace(f'"level/{name(old)}/', f'"level/{name(new)}/', 1)
            entries.append(((new, 0 if m.group(2) == "desc" else 1), line))
        entries.sort()
        block = [line + "," for _, line in entries]
        if not last_has_comma:
            block[-1] = block[-1][:-1]
        lines[at[0] : at[-1] + 1] = block
        table.write_text("\n".join(lines), encoding="utf-8")
        json.loads(table.read_text(encoding="utf-8"))  # still a table


def main():
    old_to_new = read_order(sys.argv[1:])
    settings = {}
    for new in old_to_new.values():
        settings[new] = json.loads((CONFIGS / f"{name(new)}.json").read_text(encoding="utf-8")).get("setting")
    rename(old_to_new)
    renumber_files(old_to_new, settings)
    renumber_phrases(old_to_new)
    print("old -> new")
    for old in sorted(old_to_new):
        print(f"{old:3d} -> {old_to_new[old]:2d}")


if __name__ == "__main__":
    main()
