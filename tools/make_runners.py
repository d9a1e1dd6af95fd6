#!/usr/bin/env python3
"""Writes the runners' shared animator controller (GameMain/Res/Anim/Runner.controller.json) and the 14 skin
templates (GameMain/Res/Skin/Character_{n}_Prefab.prefab) that play it.

A skin is a model root carrying the Animator, with a "ModelRoot" child holding a capsule body and a sphere head in
the skin's colours. Every clip keys the same three channels (ModelRoot, ModelRoot/Body, ModelRoot/Head; position
and rotation), so blends and cross-fades always mix like with like.

The controller's contract with the runners: float "Blend" (0 idle .. 1 moving), bools "Def", "Jump", "Ladder",
trigger "LadderEnd"; on layer 0 the states "Locomotion" (idle/run on Blend), "Jump" (rise/fall on Blend),
"Ladder" (hang/climb on Blend; the climb's root motion lifts the model 1.5 units a second) and "Ladder TopUp"
(after LadderEnd: lifts the model 2 units over 1 s, so a runner whose head has cleared the top ends up standing on
it; it leaves for Locomotion once "Ladder" is false).

It is a tool for authors, not a build step: the generated files are kept in the repository.
Usage: tools/make_runners.py [GAMEMAIN_DIR]     (default: GameMain of this repository)
"""
import json
import os
import re
import sys

BODY = [0.0, 0.9, 0.0]
HEAD = [0.0, 1.75, 0.0]
ZERO = [0.0, 0.0, 0.0]


def add(a, b):
    return [round(x + y, 4) for x, y in zip(a, b)]


def keys(frames):
    """frames: [(time, [x, y, z])] -> [[time, x, y, z]]"""
    return [[t] + list(v) for t, v in frames]


def clip(name, length, loop, root=None, body=None, head=None, root_motion=None):
    """Each of root/body/head: list of (time, position offset, euler degrees)."""
    def curve(path, base, frames):
        frames = frames or [(0.0, ZERO, ZERO)]
        return {
            "path": path,
            "position": keys([(t, add(base, p)) for t, p, _ in frames]),
            "rotation": keys([(t, r) for t, _, r in frames]),
        }

    result = {
        "name": name,
        "length": length,
        "loop": loop,
        "curves": [curve("ModelRoot", ZERO, root), curve("ModelRoot/Body", BODY, body),
                   curve("ModelRoot/Head", HEAD, head)],
    }
    if root_motion:
        result["rootMotion"] = keys(root_motion)
    return result


def controller():
    clips = [
        clip("Idle", 2.0, True,
             body=[(0.0, ZERO, ZERO), (1.0, [0, 0.02, 0], ZERO), (2.0, ZERO, ZERO)],
             head=[(0.0, ZERO, ZERO), (1.0, [0, 0.03, 0], [2, 0, 0]), (2.0, ZERO, ZERO)]),
        clip("Run", 0.6, True,
             root=[(0.0, ZERO, [10, 0, 0]), (0.6, ZERO, [10, 0, 0])],
             body=[(0.0, ZERO, [0, 0, -4]), (0.15, [0, 0.08, 0], ZERO), (0.3, ZERO, [0, 0, 4]),
                   (0.45, [0, 0.08, 0], ZERO), (0.6, ZERO, [0, 0, -4])],
             head=[(0.0, ZERO, ZERO), (0.15, [0, 0.08, 0], ZERO), (0.3, ZERO, ZERO),
                   (0.45, [0, 0.08, 0], ZERO), (0.6, ZERO, ZERO)]),
        clip("JumpRise", 0.4, False,
             root=[(0.0, ZERO, ZERO), (0.4, ZERO, [-8, 0, 0])],
             body=[(0.0, ZERO, ZERO), (0.4, [0, 0.05, 0], ZERO)],
             head=[(0.0, ZERO, ZERO), (0.4, [0, 0.07, 0], [-6, 0, 0])]),
        clip("Fall", 0.8, True,
             root=[(0.0, ZERO, [8, 0, 0]), (0.8, ZERO, [8, 0, 0])],
             body=[(0.0, ZERO, [0, 0, -6]), (0.4, ZERO, [0, 0, 6]), (0.8, ZERO, [0, 0, -6])],
             head=[(0.0, ZERO, [-10, 0, 0]), (0.8, ZERO, [-10, 0, 0])]),
        clip("LadderHang", 1.0, True,
             body=[(0.0, ZERO, ZERO), (0.5, [0, -0.02, 0], ZERO), (1.0, ZERO, ZERO)],
             head=[(0.0, ZERO, [-10, 0, 0]), (1.0, ZERO, [-10, 0, 0])]),
        clip("LadderClimb", 0.8, True,
             body=[(0.0, ZERO, [0, 0, -5]), (0.4, ZERO, [0, 0, 5]), (0.8, ZERO, [0, 0, -5])],
             head=[(0.0, ZERO, [-10, 0, 0]), (0.4, [0, 0.03, 0], [-10, 0, 0]), (0.8, ZERO, [-10, 0, 0])],
             root_motion=[(0.0, ZERO), (0.8, [0, 1.2, 0])]),
        clip("LadderTopUp", 1.0, False,
             root=[(0.0, ZERO, ZERO), (0.5, ZERO, [20, 0, 0]), (1.0, ZERO, ZERO)],
             body=[(0.0, ZERO, ZERO), (0.5, [0, -0.1, 0], ZERO), (1.0, ZERO, ZERO)],
             head=[(0.0, ZERO, [-10, 0, 0]), (1.0, ZERO, ZERO)],
             root_motion=[(0.0, ZERO), (0.4, [0, 1.2, 0]), (0.8, [0, 1.9, 0]), (1.0, [0, 2.0, 0])]),
    ]

    def on(name, mode="If"):
        return {"parameter": name, "mode": mode}

    def blend(low, high):
        return {"parameter": "Blend", "motions": [{"clip": low, "threshold": 0}, {"clip": high, "threshold": 1}]}

    layer = {
        "name": "Base Layer",
        "defaultState": "Locomotion",
        "states": [
            {"name": "Locomotion", "blend": blend("Idle", "Run")},
            {"name": "Jump", "blend": blend("JumpRise", "Fall")},
            {"name": "Ladder", "blend": blend("LadderHang", "LadderClimb")},
            {"name": "Ladder TopUp", "clip": "LadderTopUp"},
        ],
        "transitions": [
            {"from": "Locomotion", "to": "Ladder", "conditions": [on("Ladder")], "duration": 0.1},
            {"from": "Locomotion", "to": "Jump", "conditions": [on("Jump")], "duration": 0.1},
            {"from": "Jump", "to": "Ladder", "conditions": [on("Ladder")], "duration": 0.1},
            {"from": "Jump", "to": "Locomotion", "conditions": [on("Def"), on("Jump", "IfNot")], "duration": 0.1},
            {"from": "Ladder", "to": "Ladder TopUp", "conditions": [on("LadderEnd")]},
            {"from": "Ladder", "to": "Locomotion", "conditions": [on("Ladder", "IfNot")], "duration": 0.1},
            {"from": "Ladder TopUp", "to": "Locomotion", "conditions": [on("Ladder", "IfNot")], "duration": 0.15},
        ],
    }
    return {
        "parameters": [
            {"name": "Blend", "type": "Float", "default": 0},
            {"name": "Def", "type": "Bool", "default": True},
            {"name": "Jump", "type": "Bool", "default": False},
            {"name": "Ladder", "type": "Bool", "default": False},
            {"name": "LadderEnd", "type": "Trigger"},
        ],
        "clips": clips,
        "layers": [layer],
    }


# Body and head colours of the skins, by skin number from 1.
COLOURS = [
    ((0.90, 0.30, 0.25), (0.98, 0.85, 0.72)), ((0.25, 0.55, 0.90), (0.98, 0.85, 0.72)),
    ((0.30, 0.75, 0.35), (0.98, 0.85, 0.72)), ((0.95, 0.75, 0.20), (0.85, 0.65, 0.50)),
    ((0.60, 0.35, 0.80), (0.85, 0.65, 0.50)), ((0.95, 0.50, 0.70), (0.85, 0.65, 0.50)),
    ((0.20, 0.20, 0.25), (0.55, 0.40, 0.30)), ((0.95, 0.95, 0.95), (0.55, 0.40, 0.30)),
    ((0.95, 0.55, 0.15), (0.55, 0.40, 0.30)), ((0.15, 0.70, 0.70), (0.98, 0.85, 0.72)),
    ((0.55, 0.35, 0.20), (0.98, 0.85, 0.72)), ((0.75, 0.10, 0.30), (0.85, 0.65, 0.50)),
    ((0.40, 0.45, 0.95), (0.55, 0.40, 0.30)), ((0.85, 0.85, 0.30), (0.98, 0.85, 0.72)),
]


def skin(n, body, head):
    def renderer(mesh, rgb, part):
        return {"type": "MeshRenderer", "mesh": mesh, "materials": [
            {"name": f"Character_{n}_{part}", "shader": "Standard", "colors": {"_Color": list(rgb) + [1]}}]}

    return {
        "name": f"Character_{n}_Prefab",
        "components": [{"type": "Animator", "controller": "Assets/GameMain/Res/Anim/Runner.controller.json",
                        "applyRootMotion": True}],
        "children": [{"name": "ModelRoot", "children": [
            {"name": "Body", "pos": BODY, "scale": [0.6, 0.9, 0.6], "components": [renderer("Capsule", body, "Body")]},
            {"name": "Head", "pos": HEAD, "scale": [0.45, 0.45, 0.45],
             "components": [renderer("Sphere", head, "Head")]},
        ]}],
    }


def write(path, value):
    text = json.dumps(value, indent=2)
    # Lists of numbers (vectors, keys) on one line each.
    text = re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "GameMain")
    for folder in ("Anim", "Skin"):
        os.makedirs(os.path.join(root, "Res", folder), exist_ok=True)
    write(os.path.join(root, "Res", "Anim", "Runner.controller.json"), controller())
    for n, (body, head) in enumerate(COLOURS, start=1):
        write(os.path.join(root, "Res", "Skin", f"Character_{n}_Prefab.prefab"), skin(n, body, head))


if __name__ == "__main__":
    main()
