#!/usr/bin/env python3
"""Writes assets/Levels/objecttypes.json: the level classes with their
properties and defaults, so Tiled offers them when a designer types a class.
The project file (assets/Levels/trapwise.tiled-project) points at it.

Run again after a level component gains or loses a field; the level tests
check that every class here is one the game knows."""
import json
import os

LIST = ["behavior1", "object", 0]
STATES = [["downState", "object", 0], ["upState", "object", 0]]
VEC3 = {"x": 0, "y": 0, "z": 0}

# class: (colour, [name, type, default] ...); a third member of "class" types
# names the class.
CLASSES = {
    "PlayerController": ("#ff3a7bd5", [["moveSpeed", "float", 4], ["jumpForce", "float", 400],
                                       ["groundPoint", "object", 0], ["groundLayer", "string", "Ground"],
                                       ["body", "string", "Dynamic"], ["freezeRotation", "bool", True],
                                       ["friction", "float", 0], ["tag", "string", "Player"],
                                       ["layer", "string", "Player"],
                                       ["animator", "file", "../../Art/Character/Player.json"]]),
    "GameFinish": ("#fff0c020", [["animator", "file", "../../Art/Finish/Finish.json"]]),
    "PlayerCollision": ("#ffe07020", [LIST, ["triggerBehaviorNum", "int", 1]]),
    "Trigger": ("#ffe07020", [LIST, ["tags", "string", "Player"], *STATES,
                              ["triggerBehaviorNum", "int", 1], ["isTrigger", "bool", True]]),
    "PlayerTriggerMoveTime": ("#ffe07020", [LIST, *STATES, ["moveTransform", "object", 0],
                                            ["targetPosition", "class", VEC3, "Vec3"],
                                            ["moveTime", "float", 1], ["triggerBehaviorTime", "int", 1],
                                            ["isTrigger", "bool", True]]),
    "PointerDown": ("#ffe07020", [LIST, *STATES, ["triggerBehaviorNum", "int", 1]]),
    "TriggerStay": ("#ffe07020", [["enterBehavior1", "object", 0], ["exitBehavior1", "object", 0],
                                  ["tags", "string", "Player"], *STATES, ["isTrigger", "bool", True]]),
    "TriggerChangePosition": ("#ffa040e0", [["targetPoint", "object", 0], ["addOffset", "bool", False],
                                            ["isTrigger", "bool", True]]),
    "DragMove": ("#ffa040e0", [["lt", "class", {"x": 0, "y": 0}, "Vec2"],
                               ["rb", "class", {"x": 0, "y": 0}, "Vec2"]]),
    "StartTriggerBehaviors": ("#ff40c040", [LIST]),
    "StartSetObjectActive": ("#ff40c040", [["active", "bool", True]]),
    "ChangeBodyTypeBehavior": ("#ff40c0c0", [["bodyType", "string", "Dynamic"], ["delaySeconds", "float", 0],
                                             ["body", "string", "Static"]]),
    "ObjectActiveBehavior": ("#ff40c0c0", [["active", "bool", False]]),
    "SingleMoveBehavior": ("#ff40c0c0", [["targetPosition", "class", VEC3, "Vec3"], ["time", "float", 1]]),
    "LoopMoveBehavior": ("#ff40c0c0", [["targetPosition", "class", VEC3, "Vec3"], ["time", "float", 1]]),
    "PlaySoundBehavior": ("#ff40c0c0", [["clip", "file", "../../Audio/jump.wav"]]),
    "SetJumpActiveBehavior": ("#ff40c0c0", [["active", "bool", False]]),
    "SetMoveLeftActiveBehavior": ("#ff40c0c0", [["active", "bool", False]]),
    "SetMoveRightActiveBehavior": ("#ff40c0c0", [["active", "bool", False]]),
    "SetTileLayerEnableBehavior": ("#ff40c0c0", [["enable", "bool", False], ["tileLayer", "string", ""]]),
    "SpringExpand": ("#ffc04080", [["springShrink", "object", 0], ["isTrigger", "bool", True]]),
    "SpringShrink": ("#ffc04080", [["springExpand", "object", 0],
                                   ["force", "class", {"x": 0, "y": 1700}, "Vec2"],
                                   ["objectActive", "bool", False]]),
    "OtherPlayerMoveBehavior": ("#ffc04080", [["move", "float", 1]]),
}


def prop(p):
    out = {"name": p[0], "type": p[1], "value": p[2]}
    if p[1] == "class":
        out["propertytype"] = p[3]
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "..", "assets", "Levels", "objecttypes.json")
    types = [{"name": name, "color": colour, "properties": [prop(p) for p in props]}
             for name, (colour, props) in CLASSES.items()]
    with open(target, "w") as f:
        json.dump(types, f, indent=2)
        f.write("\n")
    print("wrote", os.path.normpath(target), "with", len(types), "classes")


if __name__ == "__main__":
    main()
