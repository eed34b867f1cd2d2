"""How each action and passive effect plays in the fight: the animation trees of assets/animations/."""

import json
import tomllib
from pathlib import Path

from mistakes import FOUND

EQUIPMENT = Path(__file__).parent / "equipment.toml"
ELEMENTS = ("fire", "earth", "water", "air", "neutral")


def node(type_, target="SELF", /, *children, **keys):
    entry = {"type": type_, "target": target} | keys
    if children:
        entry["next"] = list(children)
    return entry


def synced(label, factor=None):
    return {"animationSet": label} | ({"factor": factor} if factor else {})


def hits(element, strength=1.0):
    """What the target goes through on the turn's three trends."""
    def landing(*extra):
        return [node("3D", "OTHER", animationSet="hurt_0"),
                node("particles", "OTHER", libraryID=f"hit_{element}", duration=300, origin="middle", scale=strength),
                node("2D", "OTHER", animation="hit"), *extra]
    dodge = [node("mover", "OTHER", node("mover", "OTHER", destination="home", sync=synced("jump_0")),
                  destination="away", sync=synced("jump_0")),
             node("3D", "OTHER", animationSet="jump_0"), node("text", "OTHER", kind="dodge")]
    return [node("split", "SELF", *landing(node("text", "OTHER", kind="damage")), trend="default"),
            node("split", "SELF", *landing(node("text", "OTHER", kind="damage"), node("text", "OTHER", kind="critical")),
                 trend="critical"),
            node("split", "SELF", *dodge, trend="dodge")]


def strike(element):
    back = [node("mover", destination="home", sync=synced("jump_0")), node("3D", animationSet="jump_0")]
    swing = node("3D", "SELF", *back, animationSet="action_0")
    return [node("mover", "SELF", swing, node("trigger", "SELF", *hits(element), peak="action_0"),
                 destination="opponent", sync=synced("jump_0")),
            node("3D", animationSet="jump_0")]


def slam(element):
    back = [node("mover", destination="home", sync=synced("jump_0")), node("3D", animationSet="jump_0")]
    crash = node("3D", "SELF", *back, animationSet="action_2")
    return [node("mover", "SELF", crash, node("trigger", "SELF", *hits(element, 1.6), peak="action_2"),
                 destination="opponent", sync=synced("jump_0")),
            node("3D", animationSet="jump_0")]


def bolt(element):
    flight = node("projectile", "OTHER", *hits(element), projectile="mesh", mesh=f"orb_{element}", duration=500,
                  bezier=True)
    return [node("3D", animationSet="action_1"), node("trigger", "SELF", flight, peak="action_1")]


def burst(element):
    return [node("3D", animationSet="charge_0"),
            node("particles", libraryID=f"charge_{element}", duration=500, scale=1),
            node("trigger", "SELF", *hits(element, 1.4), peak="charge_0")]


def self_effect(emitter, *extra):
    return [node("3D", animationSet="charge_0"), node("particles", libraryID=emitter, duration=800, scale=1),
            node("2D", animation="sparkle"), *extra]


FIXED = {
    # An action without an animation of its own still waits a moment, so that its turn ends by a timer like any other
    # rather than within the step that starts it.
    "empty": [node("split", "SELF", delay=100)],
    "buff": self_effect("buff"),
    "heal": self_effect("heal", node("text", kind="heal", delay=500)),
    "medipack": self_effect("heal", node("text", kind="heal", delay=300)),
    "debuff": [node("3D", animationSet="action_1"),
               node("trigger", "SELF", node("3D", "OTHER", animationSet="stun_0"),
                    node("particles", "OTHER", libraryID="debuff", duration=800, scale=1),
                    node("2D", "OTHER", animation="sparkle"), peak="action_1")],
    "drain": [node("3D", animationSet="action_1"),
              node("trigger", "SELF", *hits("neutral"), node("particles", libraryID="heal", duration=600, scale=1),
                   node("text", kind="heal", delay=400), peak="action_1")],
    # A missed catch makes the turn's trend "dodge"; a catch leaves it at "default".
    "catch": [node("3D", animationSet="action_1"),
              node("trigger", "SELF",
                   node("projectile", "OTHER", node("particles", "OTHER", libraryID="catch", duration=400, scale=1),
                        node("split", "SELF", node("text", "OTHER", kind="convertSuccess"), trend="default"),
                        node("split", "SELF", node("text", "OTHER", kind="convertFail"), trend="dodge"),
                        projectile="mesh", mesh="capsule", duration=600, bezier=True, curve=True),
                   peak="action_1")],
    "tick": [node("3D", animationSet="hurt_0"), node("text", kind="damage"),
             node("particles", libraryID="hit_neutral", duration=300, origin="middle", scale=0.8)],
}
BY_ELEMENT = {"strike": strike, "slam": slam, "bolt": bolt, "burst": burst}


def build(out, mistakes=FOUND):
    trees = dict(FIXED)
    for kind, make in BY_ELEMENT.items():
        for element in ELEMENTS:
            trees[f"{kind}_{element}"] = make(element)
    try:
        skills = tomllib.loads(EQUIPMENT.read_text(encoding="utf-8")).get("skill", {})
    except tomllib.TOMLDecodeError:
        skills = {}  # The configuration names the mistake in the table.
    played = trees.keys() | BY_ELEMENT.keys()
    unknown = [(sku, skill["animation"]) for sku, skill in skills.items()
               if isinstance(skill, dict) and str(skill.get("animation", "strike")) not in played]
    for sku, name in unknown:
        mistakes.add(f"content/game/equipment.toml: skill.{sku}.animation",
                     f"names \"{name}\", which has no animation tree; the trees are {', '.join([*BY_ELEMENT, *FIXED])}")
    for name, roots in trees.items():
        out.file(f"assets/animations/{name}.json", json.dumps({"next": roots}, indent=1))
