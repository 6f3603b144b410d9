#!/usr/bin/env python3
"""Writes the obstacle race's content from a handful of stage archetypes:
the stage templates (content/templates/race/stages), the racer animator
controller (content/animations/race/racer.json), the materials and the
scene "GamePlayScene". Run it after changing an archetype or the scene
layout; tests/games/race checks that what it wrote loads.

    python3 scripts/race_content.py
"""
import colorsys
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# ---------------------------------------------------------------- helpers

_next_id = [1]


def nid():
    _next_id[0] += 1
    return _next_id[0]


def obj(name, pos=(0, 0, 0), rot=None, scale=None, comps=None, children=None, tag=None, layer=None,
        active=True, oid=None):
    o = {"id": oid if oid is not None else nid(), "name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    t = {"position": [round(v, 4) for v in pos]}
    if rot is not None:
        t["rotation"] = [round(v, 4) for v in rot]
    if scale is not None:
        t["scale"] = [round(v, 4) for v in scale]
    o["transform"] = t
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def ref(o, component=None):
    r = {"ref": o["id"]}
    if component:
        r["component"] = component
    return r


def cube(name, pos, size, material, rot=None, collider=True, trigger=False, tag=None, layer=None, extra=None,
         children=None):
    comps = [comp("MeshFilter", mesh="builtin/Cube"), comp("MeshRenderer", material=material)]
    if collider:
        comps.append(comp("BoxCollider", isTrigger=trigger))
    comps += extra or []
    return obj(name, pos, rot, size, comps, children, tag=tag, layer=layer)


def trigger_box(name, pos, size, tag, extra=None):
    return obj(name, pos, None, size, [comp("BoxCollider", isTrigger=True)] + (extra or []), tag=tag)


def write(path, doc, compact_objects=True):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        if compact_objects:
            f.write(compact(doc))
        else:
            json.dump(doc, f, indent=1)
        f.write("\n")


def write_ramp_data(path, points):
    """A ramp's baked path as a data asset, one point a line."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    rows = [json.dumps(p, separators=(", ", ": ")) for p in points]
    with open(full, "w") as f:
        f.write('{"movePoints": [\n ' + ",\n ".join(rows) + "\n]}\n")


def write_png(path, width, height, pixel):
    """A small RGBA picture made here: pixel(x, y) gives (r, g, b, a) in 0..255, y from the top."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    with open(full, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_picker_pictures():
    """The tuning panel's colour picker: a strip of hues for its hue slider,
    and the saturation (left to right) and value (bottom to top) shading laid
    over a plate of the pure hue: over hue H it shows v * (1 - s + s * H)."""
    def hue(x, y):
        r, g, b = colorsys.hsv_to_rgb(x / 127.0, 1, 1)
        return (int(r * 255), int(g * 255), int(b * 255), 255)
    write_png("sprites/race/hue_strip.png", 128, 8, hue)

    def shade(x, y):
        sat, val = x / 63.0, 1 - y / 63.0
        a = 1 - val * sat
        grey = 0 if a <= 1e-6 else val * (1 - sat) / a
        return (int(round(grey * 255)),) * 3 + (int(round(a * 255)),)
    write_png("sprites/race/sv_shade.png", 64, 64, shade)


def compact(doc):
    """One object per line, so a stage file reads as a short list."""
    lines = ['{"objects": [']
    def emit(o, depth):
        kids = o.pop("children", None)
        head = json.dumps(o, separators=(", ", ": "))
        if kids:
            head = head[:-1] + ', "children": ['
            lines.append("  " * depth + head)
            for i, k in enumerate(kids):
                emit(k, depth + 1)
                if i < len(kids) - 1:
                    lines[-1] += ","
            lines.append("  " * depth + "]}")
        else:
            lines.append("  " * depth + head)
    for i, o in enumerate(doc["objects"]):
        emit(o, 1)
        if i < len(doc["objects"]) - 1:
            lines[-1] += ","
    lines.append("]}")
    return "\n".join(lines)


MAT = "race/"


def materials():
    colours = {
        "ground": "#8FD694", "ground_dark": "#5FAE6A", "edge": "#F4F1DE", "obstacle": "#E63946",
        "hammer": "#6D597A", "wall": "#F4A261", "beam": "#E9C46A", "ramp": "#2A9D8F", "trampoline": "#3A86FF",
        "zipline": "#264653", "swing": "#8338EC", "road": "#FFB703", "rope": "#A0522D", "finish": "#FFFFFF",
        "checker": "#222222", "water": "#48CAE4", "player": "#3A86FF", "ai1": "#FF006E", "ai2": "#FB8500",
        "skin": "#FFD6A5", "dark": "#333333", "cannon": "#444444", "ball": "#222222", "sky": "#9BD7F5",
        "wave": "#FFFFFF",
    }
    for name, c in colours.items():
        doc = {"shader": "LitFog", "renderQueue": 2000, "colors": {"_Color": c}}
        write("materials/race/%s.json" % name, doc, compact_objects=False)
    write("materials/race/sky.json", {"shader": "UnlitTexture", "colors": {
        "_Color": "#9BD7F5", "_SkyColor": "#6EC6F0", "_EquatorColor": "#BDE8F8", "_GroundColor": "#E8F6FC",
        "_CloudsLightColor": "#FFFFFF", "_CloudsShadowColor": "#6EC6F0"}}, compact_objects=False)
    write("materials/race/water_surface.json", {"shader": "LitFog", "colors": {
        "_Color": "#48CAE4", "_DeepColor": "#0077B6"}}, compact_objects=False)


# ---------------------------------------------------------------- stages

def path_straight(length, step=2.0, y=0.0):
    n = max(2, int(round(length / step)) + 1)
    return [[0, y, length * i / (n - 1)] for i in range(n)]


def path_turn(direction, radius=4.0, lead=2.0, tail=2.0):
    """A quarter turn: straight lead, a 90 degree arc, straight tail."""
    s = 1 if direction == "Right" else -1
    pts = [[0, 0, 0], [0, 0, lead]]
    for k in range(1, 6):
        a = math.radians(90 * k / 6)
        pts.append([s * (radius - radius * math.cos(a)), 0, lead + radius * math.sin(a)])
    end = [s * radius, 0, lead + radius]
    pts.append(end)
    pts.append([end[0] + s * tail, 0, end[2]])
    return pts


def ground_along(points, width=3.4, material=MAT + "ground", thickness=0.4, tag="Ground"):
    """Boxes under every path segment, laid along it."""
    out = []
    for i in range(len(points) - 1):
        a, b = points[i], points[i + 1]
        dx, dz = b[0] - a[0], b[2] - a[2]
        length = math.hypot(dx, dz)
        if length < 1e-4:
            continue
        yaw = math.degrees(math.atan2(dx, dz))
        mid = [(a[0] + b[0]) / 2, min(a[1], b[1]) - thickness / 2, (a[2] + b[2]) / 2]
        out.append(cube("Ground%d" % i, mid, [width, thickness, length + 0.9], material, rot=[0, yaw, 0],
                        tag=tag))
    return out


def moves(*ranges):
    return [{"animationRange": [a, b], "moveType": m, "speedFactor": s} for a, b, m, s in ranges]


def stage_doc(stage_id, direction, points, moves_table, meshes, obstacle=None, extras=None, camera=None,
              spline_type="Linear", middle=False, fields=None):
    """A stage template: the root with StageScript and its spline, the mesh
    parent (turned with the stage), an optional obstacle and extra objects."""
    _next_id[0] = 1
    root_id = 1
    mesh_parent = obj("Meshes", children=meshes)
    children = [mesh_parent]
    if obstacle:
        children.append(obstacle)
    children += extras or []
    sc = {"stageId": stage_id, "stageDirection": direction, "splineComputer": {"ref": root_id, "component": "SplineComputer"},
          "animationTypeData": moves_table, "meshParent": ref(mesh_parent), "createSeparateMeshes": True,
          "actorMustWalkInMiddle": middle}
    if obstacle:
        sc["obstacle"] = ref(obstacle)
    # The view over the racer's shoulder, a little higher than the default.
    sc["hasCameraData"] = True
    sc["cameraData"] = camera or {"positionOffset": [0, 3.0, -4.4], "rotationOffset": [26, 0, 0], "fov": 62}
    sc.update(fields or {})
    root = obj("Stage%s" % stage_id, oid=root_id,
               comps=[comp("SplineComputer", points=points, type=spline_type), comp("StageScript", **sc)],
               children=children)
    return {"objects": [root]}


def decision(pos, size, windows, can_wait=True):
    return trigger_box("AiDecisionPoint", pos, size, "AiDecisionPoint",
                       [comp("AiDecisionPoint", properTimeIntervalToMove=windows, actorCanWaitHere=can_wait)])


def transparency(pos, target):
    return trigger_box("TransparencyPoint", pos, [3, 2, 0.5], "ObstacleTransparencyPoint",
                       [comp("ObstacleTransparencyCheckPoint", meshRenderer=ref(target))])


def arch_run(sid, length=10, direction="Straight", speed=1.0):
    pts = path_straight(length) if direction == "Straight" else path_turn(direction)
    decor = [cube("Post%d" % i, [(-1.9 if i % 2 else 1.9), 0.4, 2 + i * 2.5], [0.25, 0.8, 0.25], MAT + "edge",
                  collider=False) for i in range(max(1, int(length / 2.5)))] if direction == "Straight" else []
    return stage_doc(sid, direction, pts, moves((0, 99, "run", speed)), ground_along(pts) + decor)


def arch_hammer(sid, count=1, period=1.0, length=12):
    pts = path_straight(length, step=1.0)
    meshes = ground_along(pts)
    hammers, points, extras = [], [], []
    # The hammers swing across the lane; a racer passes while the head is at
    # either end of its arc. Entry 0's time is what the computer racers read.
    pivots = []
    for k in range(count):
        z = 5 + k * 4
        head = cube("HammerHead", [0, -2.2, 0], [0.7, 0.8, 0.7], MAT + "obstacle", tag="Obstacle")
        arm = cube("HammerArm", [0, -1.1, 0], [0.2, 2.2, 0.2], MAT + "hammer", tag="Obstacle")
        wave = obj("Wave", [0, -2.6, 0], [90, 0, 0], [1, 1, 1],
                   [comp("SpriteRenderer", sprite="shapes/circle", color="#FFFFFF00")])
        crack = obj("Crack", [0, -2.65, 0], [90, 0, 0], [1.2, 1.2, 1],
                    [comp("SpriteRenderer", sprite="shapes/circle", color="#33333300")])
        pivot = obj("HammerPivot%d" % k, [0, 2.7, z], children=[arm, head])
        pivots.append((pivot, wave, crack))
        points.append(decision([0, 0.5, z - 1.3], [3.4, 1.5, 0.6], [[0.69, 0.8], [-0.31, -0.2]]))
    entries = [{"transform": ref(p), "animationType": "Rotate", "localSpace": True, "startValue": [0, 0, -80],
                "destValue": [0, 0, 80], "timeOffset": 0.5 * (k % 2)} for k, (p, _, _) in enumerate(pivots)]
    fx = [w for _, w, _ in pivots] + [c for _, _, c in pivots]
    obstacle = obj("Hammers", comps=[
        comp("AnimationScript", animations=entries, loopType="PingPong", speedFactor=period, animatePhysics=True,
             animationCurve=[[0, 0, 0, 0], [1, 1, 0, 0]]),
        comp("HammerEffectScript", waveSprites=[ref(w, "SpriteRenderer") for _, w, _ in pivots],
             crackSprites=[ref(c, "SpriteRenderer") for _, _, c in pivots])],
        children=[p for p, _, _ in pivots] + fx)
    extras += points
    return stage_doc(sid, "Straight", pts, moves((0, 99, "run", 1.0)), meshes, obstacle, extras)


def arch_climb(sid, height=1.2, length=10):
    # Run to the wall, climb its face, cross the top, climb down the far
    # side as a run down the ramp of its back.
    z0 = 4.0
    pts = [[0, 0, 0], [0, 0, 2], [0, 0, z0 - 0.3], [0, height, z0 - 0.25], [0, height, z0 + 0.8],
           [0, 0, z0 + 2.2], [0, 0, length]]
    meshes = ground_along([[0, 0, 0], [0, 0, length]])
    meshes.append(cube("Wall", [0, height / 2, z0 + 0.25], [3.4, height, 1.0], MAT + "wall", tag="Ground"))
    meshes.append(cube("WallBack", [0, height / 2 - 0.05, z0 + 1.5], [3.4, 0.2, 1.9], MAT + "wall",
                       rot=[-math.degrees(math.atan2(height, 1.4)), 0, 0], collider=False))
    return stage_doc(sid, "Straight", pts, moves((0, 2, "run", 1.0), (2, 3, "climbUp", 0.8),
                                                 (3, 4, "run", 1.0), (4, 99, "run", 1.0)), meshes)


def arch_climb_forward(sid, length=10):
    pts = path_straight(length, step=1.0)
    meshes = ground_along(pts)
    for z in (4, 7):
        meshes.append(cube("LowBlock", [0, 0.25, z], [3.4, 0.5, 0.6], MAT + "wall", tag="Ground"))
    return stage_doc(sid, "Straight", pts, moves((0, 3, "run", 1.0), (3, 5, "climbForward", 0.9),
                                                 (5, 6, "run", 1.0), (6, 8, "climbForward", 0.9),
                                                 (8, 99, "run", 1.0)), meshes)


def arch_beam(sid, length=10):
    pts = path_straight(length, step=1.0)
    meshes = ground_along([[0, 0, 0], [0, 0, 2]]) + ground_along([[0, 0, length - 2], [0, 0, length]])
    meshes.append(cube("Beam", [0, -0.2, length / 2], [0.5, 0.4, length - 3.2], MAT + "beam", tag="Ground"))
    meshes.append(cube("Water", [0, -1.4, length / 2], [8, 0.1, length], MAT + "water", collider=False))
    return stage_doc(sid, "Straight", pts, moves((0, 2, "run", 1.0), (2, length - 2, "unbalancedRun", 0.7),
                                                 (length - 2, 99, "run", 1.0)), meshes, middle=True)


def arch_falling_road(sid, parts=6, length=12):
    pts = path_straight(length, step=1.0)
    meshes = ground_along([[0, 0, 0], [0, 0, 2.5]]) + ground_along([[0, 0, 2.5 + parts * 1.2], [0, 0, length]])
    kids = [obj("Anchor0"), obj("Anchor1"), obj("Anchor2")]
    for i in range(parts):
        kids.append(cube("RoadPart%d" % i, [0, -0.2, 3.1 + i * 1.2], [3.4, 0.4, 1.15], MAT + "road",
                         tag="Ground"))
    road = obj("FallingRoad", comps=[comp("FallingRoadScript")], children=kids)
    meshes.append(road)
    meshes.append(trigger_box("FallTrigger", [0, 0.5, 2.8], [3.4, 1, 0.4], "FallingRoad"))
    return stage_doc(sid, "Straight", pts, moves((0, 99, "run", 1.2)), meshes)


def arch_random_walls(sid, length=12):
    pts = path_straight(length, step=1.0)
    meshes = ground_along(pts)
    walls = []
    for k, z in enumerate((4, 7, 10)):
        walls.append(cube("PopWall%d" % k, [(k - 1) * 1.1, -0.75, z], [1.0, 1.2, 0.4], MAT + "obstacle",
                          tag="Obstacle"))
    entries_scripts = []
    holder = []
    for k, w in enumerate(walls):
        s = obj("WallAnim%d" % k, comps=[comp("AnimationScript", animations=[{
            "transform": ref(w), "animationType": "Move", "localSpace": True, "startValue": [0, -0.6, 0],
            "destValue": [0, 0.6, 0], "useDestValueAsDelta": False}], loopType="Once", autoStart=False,
            speedFactor=1.2, animatePhysics=True)], children=[w])
        holder.append(s)
    # Entries move the wall's own position: give each entry the wall's x, z.
    for k, s in enumerate(holder):
        w = s["children"][0]
        x, z = w["transform"]["position"][0], w["transform"]["position"][2]
        e = s["components"][0]["fields"]["animations"][0]
        e["startValue"] = [x, -0.75, z]
        e["destValue"] = [x, 0.6, z]
    obstacle = obj("RandomWalls", comps=[comp("RandomWallScript",
                                              wallAnimationScripts=[ref(s, "AnimationScript") for s in holder])],
                   children=holder)
    return stage_doc(sid, "Straight", pts, moves((0, 99, "run", 1.0)), meshes, obstacle)


def arch_cannon(sid, length=12):
    pts = path_straight(length, step=1.0)
    meshes = ground_along(pts)
    balls, cracks = [], []
    for k in range(2):
        ball = obj("Ball%d" % k, [0, 0.3, 0], None, [0.5, 0.5, 0.5],
                   [comp("MeshFilter", mesh="builtin/Cube"), comp("MeshRenderer", material=MAT + "ball"),
                    comp("Rigidbody", mass=1, useGravity=False), comp("SphereCollider", radius=0.5),
                    comp("CannonReflect")], tag="Obstacle")
        balls.append(ball)
        cracks.append(obj("Crack%d" % k, [0, 0.02, 5 + k * 3], [90, 0, 0], [1, 1, 1],
                          [comp("SpriteRenderer", sprite="shapes/circle", color="#33333300")]))
    barrel = cube("Barrel", [0, 0.6, 0], [0.8, 0.8, 1.2], MAT + "cannon", collider=False)
    muzzles = [obj("Muzzle%d" % k, [(-0.8 if k == 0 else 0.8), 0.3, -0.5], [0, 180, 0], children=[balls[k]])
               for k in range(2)]
    cannon = obj("Cannon", [0, 0, length - 0.5], children=[barrel] + muzzles)
    entries = [{"transform": ref(barrel), "animationType": "Scale", "localSpace": True,
                "startValue": [0.8, 0.8, 1.2], "destValue": [0.9, 0.9, 1.0], "timeOffset": 0.5 * k}
               for k in range(2)]
    obstacle = obj("CannonObstacle", comps=[
        comp("AnimationScript", animations=entries, loopType="Loop", speedFactor=0.6),
        comp("CannonScript", cannonAnimation={"ref": 0}, balls=[ref(b) for b in balls],
             crackSprites=[ref(c, "SpriteRenderer") for c in cracks])], children=[cannon] + cracks)
    obstacle["components"][1]["fields"]["cannonAnimation"] = ref(obstacle, "AnimationScript")
    extras = [decision([0, 0.5, 3.5], [3.4, 1.5, 1.5], [[0.1, 0.35], [0.6, 0.85]])]
    return stage_doc(sid, "Straight", pts, moves((0, 99, "run", 1.0)), meshes, obstacle, extras)


def arch_slide_road(sid, length=12):
    pts = path_straight(length, step=1.0)
    meshes = ground_along([[0, 0, 0], [0, 0, 3]]) + ground_along([[0, 0, 9], [0, 0, length]])
    roads = []
    for k in range(3):
        z = 4 + k * 2
        part = cube("SlideRoad%d" % k, [0, -0.2, z], [2.2, 0.4, 2.0], MAT + "road", tag="Ground", layer="SlideRoad",
                    extra=[comp("SlideRoad")])
        roads.append(part)
    entries = [{"transform": ref(r), "animationType": "Move", "localSpace": True,
                "startValue": [-0.7, -0.2, 4 + k * 2], "destValue": [0.7, -0.2, 4 + k * 2], "timeOffset": 0.33 * k}
               for k, r in enumerate(roads)]
    obstacle = obj("SlideRoads", comps=[comp("AnimationScript", animations=entries, loopType="PingPong",
                                             speedFactor=0.5)], children=roads)
    meshes.append(cube("Water", [0, -1.4, 6], [8, 0.1, 6], MAT + "water", collider=False))
    return stage_doc(sid, "Straight", pts, moves((0, 4, "run", 1.0), (4, 9, "slideRun", 0.9),
                                                 (9, 99, "run", 1.0)), meshes, obstacle, middle=True)


def arch_ladder(sid, height=2.0, length=10, rope=False):
    z0 = 4.0
    pts = [[0, 0, 0], [0, 0, 2], [0, 0, z0 - 0.35], [0, height, z0 - 0.3], [0, height, z0 + 1.2],
           [0, height, length]]
    meshes = ground_along([[0, 0, 0], [0, 0, z0]]) + ground_along([[0, height, z0], [0, height, length]])
    meshes.append(cube("Tower", [0, height / 2 - 0.2, z0 + 0.1], [3.4, height - 0.4, 0.4], MAT + "wall",
                       collider=False))
    for k in range(int(height / 0.4)):
        meshes.append(cube("Rung%d" % k, [0, 0.3 + k * 0.4, z0 - 0.15], [1.2, 0.08, 0.08],
                           MAT + ("rope" if rope else "edge"), collider=False))
    kind = "rope" if rope else "ladder"
    return stage_doc(sid, "Straight", pts, moves((0, 2, "run", 1.0), (2, 3, kind, 0.7), (3, 99, "run", 1.0)),
                     meshes)


def arch_zipline(sid, length=14, drop=1.5):
    start_z, end_z = 3.0, length - 3.0
    pts = [[0, 0, 0], [0, 0, start_z - 0.5], [0, 0, start_z], [0, -drop, end_z], [0, -drop, end_z + 0.5],
           [0, -drop, length]]
    meshes = ground_along([[0, 0, 0], [0, 0, start_z]]) + ground_along([[0, -drop, end_z], [0, -drop, length]])
    a, b = obj("ZipStart", [0, 1.3, start_z]), obj("ZipFinish", [0, 1.3 - drop, end_z])
    line_len = math.hypot(end_z - start_z, drop)
    pitch = math.degrees(math.atan2(drop, end_z - start_z))
    meshes.append(cube("Cable", [0, 1.3 - drop / 2, (start_z + end_z) / 2], [0.05, 0.05, line_len],
                       MAT + "zipline", rot=[pitch, 0, 0], collider=False))
    meshes.append(cube("Water", [0, -2.6, (start_z + end_z) / 2], [8, 0.1, end_z - start_z], MAT + "water",
                       collider=False))
    meshes += [a, b]
    extras = []
    zip_comp = comp("ZiplineData", startPosition={"ref": a["id"], "component": "Transform"},
                    finishPosition={"ref": b["id"], "component": "Transform"}, speed=4)
    doc = stage_doc(sid, "Straight", pts, moves((0, 2, "run", 1.0), (2, 3, "zipline", 0.0),
                                                (3, 99, "run", 1.0)), meshes, None, extras)
    doc["objects"][0]["components"].append(zip_comp)
    doc["objects"][0]["components"][1]["fields"]["ziplineData"] = {"ref": 1, "component": "ZiplineData"}
    return doc


def ramp_points(length=7.0, drop=2.0, steps=90):
    """The baked ramp path: a slide down, a leap and a landing."""
    out = []
    dt = 0.02
    x = y = z = 0.0
    vz, vy = 3.0, 0.0
    ramp_end = length * 0.6
    for k in range(steps):
        if z < ramp_end:
            state = "onRamp"
            y = -drop * (z / ramp_end) ** 1.4 * 0.6
            vz += 2.5 * dt
        else:
            state = "onAir"
            vy -= 9.81 * dt
            y += vy * dt
        z += vz * dt
        if z > ramp_end and y <= -drop:
            y = -drop
            out.append({"point": [x, round(y, 4), round(z, 4)], "state": "finished"})
            break
        out.append({"point": [x, round(y, 4), round(z, 4)], "state": state})
    return out


def arch_ramp(sid, length=14):
    drop = 2.0
    baked = ramp_points(drop=drop)
    # The ramp's segment ends before the replay's last point, so the re-sync
    # after the landing puts the racer on the run beyond it.
    last_z = 2.0 + baked[-1]["point"][2]
    land_z = last_z + 2.0 - 2.0
    pts = [[0, 0, 0], [0, 0, 1.5], [0, 0, 2.0], [0, -drop, last_z - 0.5], [0, -drop, last_z + 0.5],
           [0, -drop, length + 2]]
    meshes = ground_along([[0, 0, 0], [0, 0, 2]])
    meshes.append(cube("Ramp", [0, -drop * 0.3, 2.0 + 2.1], [2.6, 0.2, 4.6], MAT + "ramp",
                       rot=[math.degrees(math.atan2(drop * 0.6, 4.2)), 0, 0], tag="Ramp"))
    meshes += ground_along([[0, -drop, 2.0 + land_z - 2.5], [0, -drop, length + 2]])
    ramp_asset = "race/ramps/stage_%02d" % sid
    write_ramp_data("data/%s.json" % ramp_asset, baked)
    sim = obj("RampSimulation", [0, 0, 2.0], comps=[comp("PhysicsSimulation", rampData=ramp_asset)])
    meshes.append(sim)
    doc = stage_doc(sid, "Straight", pts, moves((0, 2, "run", 1.0), (2, 3, "ramp", 0.0), (3, 99, "run", 1.0)),
                    meshes)
    doc["objects"][0]["components"][1]["fields"]["simulationData"] = ref(sim, "PhysicsSimulation")
    return doc


def arch_trampoline(sid, length=12):
    pts = [[0, 0, 0], [0, 0, 2.3], [0, 0, 4.8], [0, 0, 6.5], [0, 0, 7.0], [0, 0, length]]
    meshes = ground_along([[0, 0, 0], [0, 0, 2.0]]) + ground_along([[0, 0, 4.6], [0, 0, length]])
    meshes.append(cube("Trampoline", [0, -0.05, 2.5], [2.6, 0.1, 1.0], MAT + "trampoline", tag="Trampoline",
                       layer="Trampoline"))
    meshes.append(cube("Pit", [0, -1.2, 3.7], [8, 0.1, 1.8], MAT + "water", collider=False))
    return stage_doc(sid, "Straight", pts, moves((0, 1, "run", 1.0), (1, 2, "trampoline", 0.0),
                                                 (2, 99, "run", 1.0)), meshes)


def arch_swing(sid, length=12):
    # A short gap with a bar that swings from the near edge to the far one.
    near, far = 3.6, 5.2
    # The held section over the gap ends before the far edge, so the re-sync
    # after a landing puts the racer on the run beyond it.
    pts = [[0, 0, 0], [0, 0, 2.6], [0, 0, near - 0.4], [0, 0, near], [0, 0, far - 0.4], [0, 0, far + 0.3],
           [0, 0, length]]
    meshes = ground_along([[0, 0, 0], [0, 0, near]]) + ground_along([[0, 0, far], [0, 0, length]])
    meshes.append(cube("Pit", [0, -1.4, (near + far) / 2], [8, 0.1, far - near], MAT + "water", collider=False))
    bar = cube("BarMesh", [0, 0, 0], [1.4, 0.2, 0.2], MAT + "swing", collider=False)
    bob = obj("SwingBar", [0, -1.6, 0], comps=[comp("CapsuleCollider", radius=0.3, height=1.4, direction=0)],
              tag="Swing", children=[bar])
    rope = cube("SwingRope", [0, -0.8, 0], [0.05, 1.6, 0.05], MAT + "rope", collider=False)
    pivot = obj("SwingPivot", [0, 1.9, (near + far) / 2], children=[rope, bob])
    entry = {"transform": ref(pivot), "animationType": "Rotate", "localSpace": True, "startValue": [35, 0, 0],
             "destValue": [-35, 0, 0]}
    obstacle = obj("Swing", comps=[comp("AnimationScript", animations=[entry], loopType="PingPong",
                                        speedFactor=0.45, animatePhysics=True)], children=[pivot])
    extras = [decision([0, 0.5, near], [3.4, 1.5, 0.1], [[0.0, 0.1], [-0.1, 0.0]]),
              decision([0, 0.6, far - 0.1], [3.4, 1.2, 0.4], [[0.9, 1.0], [-1.0, -0.92]])]
    return stage_doc(sid, "Straight", pts, moves((0, 2, "run", 1.0), (2, 3, "swing", 0.15), (3, 4, "swing", 0.0),
                                                 (4, 99, "run", 1.0)), meshes, obstacle, extras)


def arch_start():
    pts = path_straight(4, step=2)
    meshes = ground_along(pts, material=MAT + "ground_dark")
    meshes.append(cube("StartLine", [0, 0.01, 0.5], [3.4, 0.02, 0.3], MAT + "edge", collider=False))
    return stage_doc(0, "Straight", pts, moves((0, 99, "run", 1.0)), meshes)


def arch_finish():
    pts = path_straight(6, step=2)
    meshes = ground_along(pts, material=MAT + "ground_dark")
    for i in range(6):
        meshes.append(cube("Checker%d" % i, [-1.5 + i * 0.6, 0.01, 4], [0.6, 0.02, 0.6],
                           MAT + ("checker" if i % 2 else "finish"), collider=False))
    arch = [cube("ArchL", [-1.9, 1.2, 4], [0.3, 2.4, 0.3], MAT + "finish", collider=False),
            cube("ArchR", [1.9, 1.2, 4], [0.3, 2.4, 0.3], MAT + "finish", collider=False),
            cube("ArchTop", [0, 2.5, 4], [4.1, 0.3, 0.3], MAT + "obstacle", collider=False)]
    particles = obj("Confetti", [0, 2.4, 4], active=False, comps=[comp(
        "ParticleSystem", duration=2, loop=False, startLifetime=1.5, startSpeed=3, startSize=0.15,
        startColor="#FFD166", maxParticles=80, playOnAwake=False, emissionRate=40)])
    end = obj("LevelEnd", comps=[comp("LevelEndParticleScript", particleObject=ref(particles))],
              children=[particles])
    doc = stage_doc(99, "Straight", pts, moves((0, 99, "run", 1.0)), meshes + arch, None, [end])
    return doc


# Stage ids of the level table and the archetype each is built from.
def stage_catalogue():
    c = {}
    c[1] = arch_run(1, 10)
    c[2] = arch_hammer(2, 1, 0.5)
    c[3] = arch_climb(3)
    c[4] = arch_falling_road(4)
    c[5] = arch_run(5, direction="Right")
    c[6] = arch_run(6, direction="Left")
    c[7] = arch_swing(7)
    c[8] = arch_beam(8)
    c[9] = arch_zipline(9)
    c[10] = arch_ramp(10)
    c[11] = arch_trampoline(11)
    c[12] = arch_cannon(12)
    c[13] = arch_slide_road(13)
    c[14] = arch_ladder(14)
    c[15] = arch_ladder(15, rope=True)
    c[16] = arch_random_walls(16)
    c[17] = arch_hammer(17, 2, 0.5)
    c[18] = arch_climb_forward(18)
    c[19] = arch_run(19, direction="Right", speed=1.2)
    c[20] = arch_run(20, direction="Left", speed=1.2)
    c[21] = arch_run(21, 12, speed=1.1)
    c[22] = arch_hammer(22, 2, 0.45, length=14)
    c[23] = arch_climb(23, height=1.5)
    c[24] = arch_falling_road(24, parts=8, length=14)
    c[25] = arch_beam(25, length=12)
    c[26] = arch_cannon(26, length=14)
    c[27] = arch_run(27, direction="Right")
    c[28] = arch_run(28, direction="Left")
    c[29] = arch_hammer(29, 3, 0.55, length=16)
    c[30] = arch_random_walls(30, length=14)
    c[31] = arch_slide_road(31)
    c[32] = arch_climb_forward(32, length=12)
    c[33] = arch_ladder(33, height=2.4)
    return c


ARCHETYPE_OF = {}


def write_stages():
    cat = stage_catalogue()
    for sid, doc in cat.items():
        write("templates/race/stages/stage_%02d.json" % sid, doc)
    write("templates/race/stages/stage_start.json", arch_start())
    write("templates/race/stages/stage_finish.json", arch_finish())
    write("templates/race/stages/stage_fun.json", arch_run(100, 6, speed=1.3))
    return sorted(cat)


# ---------------------------------------------------------------- animator

def clip(name, length, curves, loop=True, events=None, root=None):
    c = {"name": name, "length": length, "wrapMode": "loop" if loop else "once", "curves": []}
    for path, prop, keys in curves:
        c["curves"].append({"path": path, "type": "Transform", "property": prop, "keys": keys})
    if root:
        for prop, keys in root:
            c["curves"].append({"path": "", "type": "Animator", "property": prop, "keys": keys})
    if events:
        c["events"] = events
    return c


P, HL, HR = "Inner/Body/Pelvis", "Inner/Body/Pelvis/HandL", "Inner/Body/Pelvis/HandR"


def hands(y_l, y_r, z_l=None, z_r=None):
    z_l = z_l if z_l is not None else const(0.0)
    z_r = z_r if z_r is not None else const(0.0)
    return [(HL, "localPosition.y", y_l), (HR, "localPosition.y", y_r), (HL, "localPosition.z", z_l),
            (HR, "localPosition.z", z_r)]


def const(v):
    return [[0, v], [1, v]]


def animator_controller():
    params = [{"name": "Forward", "type": "float", "default": 0}, {"name": "Turn", "type": "float", "default": 0},
              {"name": "DanceId", "type": "float", "default": -1}]
    for b in ["IsForwardClimb", "IsUpClimb", "OnRope", "StartSwing", "OnSwing", "IsFalling", "OnZipline",
              "OnRamp", "OnLadder", "JumpTrampoline", "OnTrampoline"]:
        params.append({"name": b, "type": "bool", "default": False})
    params.append({"name": "Finish", "type": "trigger"})
    rest = hands(const(0.05), const(0.05))
    clips = [
        clip("Idle", 1.2, [(P, "localPosition.y", [[0, 0.55], [0.6, 0.57], [1.2, 0.55]])] + rest),
        clip("Run", 0.5, [(P, "localPosition.y", [[0, 0.55], [0.125, 0.6], [0.25, 0.55], [0.375, 0.6], [0.5, 0.55]]),
                          (HL, "localPosition.z", [[0, 0.25], [0.25, -0.25], [0.5, 0.25]]),
                          (HR, "localPosition.z", [[0, -0.25], [0.25, 0.25], [0.5, -0.25]]),
                          (HL, "localPosition.y", const(0.05)), (HR, "localPosition.y", const(0.05))]),
        clip("Wobble", 0.8, [(P, "localEulerAngles.z", [[0, -12], [0.4, 12], [0.8, -12]]),
                             (HL, "localPosition.y", const(0.35)), (HR, "localPosition.y", const(0.35))]),
        clip("ClimbOver", 0.6, hands(const(0.55), const(0.55), const(0.2), const(0.2)), loop=False,
             root=[("RootT.z", [[0, 0], [0.6, 0.5]]), ("RootT.y", [[0, 0], [0.3, 0.35], [0.6, 0.2]])]),
        clip("ClimbUp", 0.6, [(HL, "localPosition.y", [[0, 0.3], [0.3, 0.6], [0.6, 0.3]]),
                              (HR, "localPosition.y", [[0, 0.6], [0.3, 0.3], [0.6, 0.6]]),
                              (HL, "localPosition.z", const(0.25)), (HR, "localPosition.z", const(0.25))]),
        clip("ClimbUpEnd", 0.4, hands(const(0.4), const(0.4), const(0.2), const(0.2)), loop=False,
             root=[("RootT.z", [[0, 0], [0.4, 0.45]]), ("RootT.y", [[0, 0], [0.4, 0.1]])]),
        clip("Dance", 0.8, [(P, "localEulerAngles.y", [[0, 0], [0.8, 360]])] + hands(const(0.6), const(0.6))),
        clip("DanceJump", 0.6, [(P, "localPosition.y", [[0, 0.55], [0.3, 0.9], [0.6, 0.55]])] +
             hands([[0, 0.2], [0.3, 0.7], [0.6, 0.2]], [[0, 0.2], [0.3, 0.7], [0.6, 0.2]])),
        clip("DanceWave", 0.6, hands([[0, 0.6], [0.3, 0.3], [0.6, 0.6]], [[0, 0.3], [0.3, 0.6], [0.6, 0.3]])),
        clip("LoseDance", 1.0, [(P, "localEulerAngles.x", const(25))] + hands(const(-0.1), const(-0.1))),
        clip("Rope", 0.6, [(HL, "localPosition.y", [[0, 0.35], [0.3, 0.65], [0.6, 0.35]]),
                           (HR, "localPosition.y", [[0, 0.65], [0.3, 0.35], [0.6, 0.65]])]),
        clip("RopeEnd", 0.4, hands(const(0.5), const(0.5)), loop=False,
             root=[("RootT.y", [[0, 0], [0.4, 0.2]]), ("RootT.z", [[0, 0], [0.4, 0.4]])]),
        clip("SwingWait", 1.0, hands(const(0.3), const(0.3), const(0.2), const(0.2))),
        clip("SwingJump", 0.4, hands(const(0.7), const(0.7), const(0.3), const(0.3)), loop=False),
        clip("SwingLoop", 1.0, [(P, "localEulerAngles.x", [[0, -25], [1, 25]])] + hands(const(0.75), const(0.75))),
        clip("Fall", 0.5, hands([[0, 0.5], [0.25, 0.7], [0.5, 0.5]], [[0, 0.7], [0.25, 0.5], [0.5, 0.7]])),
        clip("Slide", 0.5, [(P, "localEulerAngles.x", const(-20))] + hands(const(0.2), const(0.2), const(-0.2), const(-0.2))),
        clip("Fly", 0.5, hands(const(0.6), const(0.6))),
        clip("Land", 0.3, hands(const(0.1), const(0.1)), loop=False, root=[("RootT.z", [[0, 0], [0.3, 0.25]])]),
        clip("Hang", 0.8, hands(const(0.8), const(0.8))),
        clip("Ladder", 0.6, [(HL, "localPosition.y", [[0, 0.3], [0.3, 0.6], [0.6, 0.3]]),
                             (HR, "localPosition.y", [[0, 0.6], [0.3, 0.3], [0.6, 0.6]])]),
        clip("LadderEnd", 0.4, hands(const(0.5), const(0.5)), loop=False,
             root=[("RootT.y", [[0, 0], [0.4, 0.15]]), ("RootT.z", [[0, 0], [0.4, 0.5]])]),
        # The take-off is started by this clip's event while the move is current.
        clip("TrampolineReady", 0.5, hands(const(0.1), const(0.1)),
             events=[{"time": 0.4, "function": "TrampolineTakeOff"}]),
        clip("TrampolineJump", 0.4, hands(const(0.7), const(0.7)), loop=False),
        clip("Bounce", 0.5, [(P, "localEulerAngles.x", [[0, 0], [0.5, -360]])] + hands(const(0.7), const(0.7))),
        clip("Blink", 3.0, []),
    ]

    def st(name, clip_name, transitions=(), tag=""):
        s = {"name": name, "tag": tag, "clip": clip_name, "transitions": list(transitions)}
        return s

    def tr(to, conds, duration=0.15, exit_time=None):
        t = {"to": to, "conditions": conds, "hasExitTime": exit_time is not None, "duration": duration,
             "fixedDuration": True}
        if exit_time is not None:
            t["exitTime"] = exit_time
        return t

    def if_(p, on=True):
        return {"parameter": p, "mode": "if" if on else "ifNot"}

    def gt(p, v):
        return {"parameter": p, "mode": "greater", "threshold": v}

    def lt(p, v):
        return {"parameter": p, "mode": "less", "threshold": v}

    def layer(name, default, states, weight=0, any_state=None):
        l = {"name": name, "weight": weight, "blending": "override", "defaultState": default, "states": states}
        if any_state:
            l["anyStateTransitions"] = any_state
        return l

    finish_idle = {"to": "Idle", "conditions": [if_("Finish")], "canTransitionToSelf": False}
    layers = [
        layer("Base", "Idle", [st("Idle", "Idle", [tr("Run", [gt("Forward", 0.1)])]),
                               st("Run", "Run", [tr("Idle", [lt("Forward", 0.1)])])], 1, [finish_idle]),
        layer("Unbalanced", "Wobble", [st("Wobble", "Wobble")]),
        layer("ClimbForward", "Wait", [st("Wait", "Idle", [tr("ClimbOver", [if_("IsForwardClimb")], 0)]),
                                       st("ClimbOver", "ClimbOver", [tr("Wait", [if_("IsForwardClimb", False)], 0.1, 1.0)], "Motion")]),
        layer("ClimbUp", "Wait", [st("Wait", "Idle", [tr("ClimbUp", [if_("IsUpClimb")], 0)]),
                                  st("ClimbUp", "ClimbUp", [tr("ClimbUpEnd", [if_("IsUpClimb", False)], 0)]),
                                  st("ClimbUpEnd", "ClimbUpEnd", [tr("Wait", [], 0.1, 1.0)], "Motion")]),
        layer("Dance", "Still", [st("Still", "Idle"), st("Dance", "Dance"), st("DanceJump", "DanceJump"),
                                 st("DanceWave", "DanceWave"), st("LoseDance", "LoseDance")], 0, [
            {"to": "Dance", "conditions": [gt("DanceId", -0.5), lt("DanceId", 3.5)]},
            {"to": "DanceJump", "conditions": [gt("DanceId", 3.5), lt("DanceId", 6.5)]},
            {"to": "DanceWave", "conditions": [gt("DanceId", 6.5), lt("DanceId", 14.5)]},
            {"to": "LoseDance", "conditions": [gt("DanceId", 14.5)]},
            {"to": "Still", "conditions": [lt("DanceId", -0.5)]}]),
        layer("Rope", "Wait", [st("Wait", "Idle", [tr("Rope", [if_("OnRope")], 0)]),
                               st("Rope", "Rope", [tr("RopeEnd", [if_("OnRope", False)], 0)]),
                               st("RopeEnd", "RopeEnd", [tr("Wait", [], 0.1, 1.0)], "Motion")]),
        layer("Swing", "SwingWait", [st("SwingWait", "SwingWait", [tr("SwingJump", [if_("StartSwing")], 0)]),
                                     st("SwingJump", "SwingJump", [tr("Swing Loop", [if_("OnSwing")], 0.1),
                                                                   tr("Fall", [if_("IsFalling")], 0.1)], "Motion"),
                                     st("Swing Loop", "SwingLoop", [tr("Fall", [if_("OnSwing", False)], 0.1)]),
                                     st("Fall", "Fall", [tr("SwingWait", [if_("StartSwing", False)], 0.1)], "Motion")]),
        layer("Ramp", "Wait", [st("Wait", "Idle", [tr("Slide", [if_("OnRamp")], 0)]),
                               st("Slide", "Slide", [tr("Fly", [if_("IsFalling")], 0.1),
                                                     tr("Land", [if_("OnRamp", False)], 0.1)]),
                               st("Fly", "Fly", [tr("Land", [if_("IsFalling", False)], 0.1)]),
                               st("Land", "Land", [tr("Wait", [], 0.1, 1.0)], "Motion")]),
        layer("Zipline", "Wait", [st("Wait", "Idle", [tr("Hang", [if_("OnZipline")], 0)]),
                                  st("Hang", "Hang", [tr("Land", [if_("OnZipline", False)], 0.1)]),
                                  st("Land", "Land", [tr("Wait", [], 0.1, 1.0)], "Motion")]),
        layer("Ladder", "Wait", [st("Wait", "Idle", [tr("Ladder", [if_("OnLadder")], 0)]),
                                 st("Ladder", "Ladder", [tr("LadderEnd", [if_("OnLadder", False)], 0)]),
                                 st("LadderEnd", "LadderEnd", [tr("Wait", [], 0.1, 1.0)], "Motion")]),
        layer("SlideRun", "Idle", [st("Idle", "Idle", [tr("Run", [gt("Forward", 0.1)])]),
                                   st("Run", "Run", [tr("Idle", [lt("Forward", 0.1)])])]),
        layer("Trampoline", "Ready", [st("Ready", "TrampolineReady", [tr("Jump", [if_("JumpTrampoline")], 0)]),
                                      st("Jump", "TrampolineJump", [tr("Bounce", [if_("OnTrampoline")], 0.05),
                                                                                tr("Ready", [if_("JumpTrampoline", False)], 0.05)]),
                                      st("Bounce", "Bounce", [tr("Land", [if_("OnTrampoline", False)], 0.05)]),
                                      st("Land", "Land", [tr("Ready", [], 0.1, 1.0)], "Motion")]),
        layer("Face", "Blink", [st("Blink", "Blink")]),
    ]
    doc = {"name": "Racer", "parameters": params, "clips": clips, "layers": layers}
    write("animations/race/racer.json", doc, compact_objects=False)


# ---------------------------------------------------------------- sprites

def sprites():
    sp = {
        "panel": {"shape": "roundedRectangle", "size": [96, 96], "cornerRadius": 18, "fill": "#FFFFFF",
                  "border": [24, 24, 24, 24]},
        "button": {"shape": "roundedRectangle", "size": [96, 64], "cornerRadius": 20, "fill": "#FFFFFF",
                   "outline": "#00000040", "outlineWidth": 3, "border": [24, 24, 24, 24]},
        "bar": {"shape": "roundedRectangle", "size": [64, 24], "cornerRadius": 10, "fill": "#FFFFFF",
                "border": [12, 10, 12, 10]},
        "coin": {"shape": "circle", "size": [48, 48], "fill": "#FFC300", "outline": "#B8860B", "outlineWidth": 4},
        "skull": {"shape": "glyph", "text": "X", "size": [40, 40], "fill": "#FFFFFF", "fontSize": 30},
        "crown": {"shape": "triangle", "size": [40, 30], "fill": "#FFD60A"},
        "triangle": {"shape": "triangle", "size": [30, 24], "fill": "#FFFFFF", "points": [[0, 24], [30, 24], [15, 0]]},
        "face": {"shape": "circle", "size": [40, 40], "fill": "#FFFFFF", "outline": "#00000060", "outlineWidth": 3},
        "count3": {"shape": "glyph", "text": "3", "size": [96, 96], "fill": "#FFFFFF", "fontSize": 80},
        "count2": {"shape": "glyph", "text": "2", "size": [96, 96], "fill": "#FFFFFF", "fontSize": 80},
        "count1": {"shape": "glyph", "text": "1", "size": [96, 96], "fill": "#FFFFFF", "fontSize": 80},
        "countgo": {"shape": "glyph", "text": "GO", "size": [128, 96], "fill": "#FFFFFF", "fontSize": 70},
        "shirt": {"shape": "roundedRectangle", "size": [64, 64], "cornerRadius": 12, "fill": "#FFFFFF"},
    }
    for k, v in sp.items():
        write("sprites/race/%s.json" % k, v, compact_objects=False)


# ---------------------------------------------------------------- scene

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 40)):
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax or amin), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def full():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def ui(name, rt, comps=None, children=None, active=True):
    return obj(name, comps=[rt] + (comps or []), children=children, active=active)


def text(name, rt, s, size=24, color="#FFFFFF", align="MiddleCenter", bold=True):
    return ui(name, rt, [comp("Text", text=s, fontSize=size, alignment=align, color=color, raycastTarget=False,
                              fontStyle="Bold" if bold else "Normal")])


def image(name, rt, color="#FFFFFF", sprite="race/panel", kind="Sliced", raycast=False, children=None, extra=None):
    f = {"color": color, "raycastTarget": raycast, "type": kind}
    if sprite:
        f["sprite"] = sprite
    return ui(name, rt, [comp("Image", **f)] + (extra or []), children)


def button(name, rt, label, color, on_click=None, size=26, active=True):
    b = image(name, rt, color, "race/button", raycast=True,
              children=[text("Label", full(), label, size)], extra=[comp("Button", **({"onClick": on_click} if on_click else {}))])
    if not active:
        b["active"] = False
    return b


def native_ad_panel():
    """The results screen's native-ad panel: a house-ad card at once, and the
    native view (off screen until an ad arrives) over it."""
    dark = "#333333"
    stars = ui("StarRating", rect((0, 0.5), None, (0, 0.5), (84, -14), (120, 22)),
               children=[text("Stars%d" % (k + 1), full(), "*" * (k + 1), 18, "#F4A261", "MiddleLeft")
                         for k in range(5)])
    for k, star in enumerate(stars["children"]):
        star["active"] = k == 4
    choices = ui("AdChoices", rect((1, 1), None, (1, 1), (-2, -2), (16, 16)), [comp("RawImage", raycastTarget=True)])
    icon = ui("AppIcon", rect((0, 0.5), None, (0, 0.5), (8, 0), (60, 60)), [comp("RawImage", raycastTarget=True)])
    headline = text("Headline", rect((0, 0.5), None, (0, 0.5), (84, 14), (250, 26)), "", 20, dark, "MiddleLeft")
    store = text("Store", rect((0, 0.5), None, (0, 0.5), (210, -14), (120, 22)), "", 16, dark, "MiddleLeft", False)
    body = text("Body", rect((0, 0.5), None, (0, 0.5), (84, -14), (250, 22)), "", 16, dark, "MiddleLeft", False)
    body["active"] = False
    label = text("Label", full(), "", 18)
    action = image("CallToAction", rect((1, 0.5), None, (1, 0.5), (-10, 0), (110, 44)), "#2A9D8F", "race/button",
                   raycast=True, children=[label])
    view = ui("NativeView", full(), children=[icon, headline, stars, store, body, action, choices])
    card_icon = image("Icon", rect((0, 0.5), None, (0, 0.5), (8, 0), (56, 56)), "#FFFFFF", "hub/house_ad_placeholder",
                      "Simple")
    card_name = text("Name", rect((0, 0.5), None, (0, 0.5), (84, 0), (360, 40)), "", 22, dark, "MiddleLeft")
    card = image("HouseCard", full(), "#FFFFFF00", None, raycast=True, children=[card_icon, card_name],
                 extra=[comp("Button")])
    sponsored = text("Ad", rect((1, 0), None, (1, 0), (-6, 2), (120, 18)), "Sponsored", 14, "#555555", "LowerRight",
                     False)
    native = image("NativeAd", rect((0.5, 0), None, (0.5, 0), (0, 20), (480, 70)), "#FFFFFFD0", "race/panel",
                   children=[card, view, sponsored])
    native["components"].append(comp(
        "NativeAdsMethod", adChoiceTexture=ref(choices, "RawImage"), appIcon=ref(icon, "RawImage"),
        headlines=ref(headline, "Text"), starRating=ref(stars), store=ref(store, "Text"),
        bodyText=ref(body, "Text"), callToAction=ref(action), buttonText=ref(label, "Text"),
        ownRectTransform=ref(view, "RectTransform"), _MyNativeAds=ref(card),
        _MyIconNativeAds=ref(card_icon, "Image"), _MyNameNativeAds=ref(card_name, "Text")))
    card["components"][-1]["fields"] = {"onClick": [{"target": ref(native, "NativeAdsMethod"),
                                                      "method": "ClickMyNativeAds"}]}
    native["active"] = False
    return native


def panel(name, component, fields, children, group=True):
    comps = [full()]
    if group:
        comps.append(comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False))
    comps.append(comp(component, **fields))
    return obj(name, comps=comps, children=children)


def racer_body(cid, shirt, tall=1.0, head_mat="skin", active=True):
    """One character body: the inner capsule (its lane) with the drawn,
    animated and ragdoll-ready parts below it."""
    def part(name, pos, size, mat):
        return cube(name, pos, size, MAT + mat, collider=False)
    torso = part("Torso", [0, 0.12 * tall, 0], [0.5, 0.55 * tall, 0.3], shirt)
    head_vis = part("HeadMesh", [0, 0, 0], [0.34, 0.34, 0.34], head_mat)
    eyes = part("Eyes", [0, 0.04, 0.171], [0.24, 0.06, 0.01], "dark")
    head = obj("Head", [0, 0.62 * tall, 0], comps=[comp("Rigidbody", mass=0.3, isKinematic=True),
                                                   comp("SphereCollider", radius=0.18),
                                                   comp("CharacterJoint")], children=[head_vis, eyes], layer="RacerBody")
    hand_l = obj("HandL", [-0.36, 0.05, 0], comps=[comp("Rigidbody", mass=0.1, isKinematic=True),
                                                   comp("SphereCollider", radius=0.09), comp("CharacterJoint")],
                 children=[part("HandMesh", [0, 0, 0], [0.15, 0.15, 0.15], "skin")], layer="RacerBody")
    hand_r = obj("HandR", [0.36, 0.05, 0], comps=[comp("Rigidbody", mass=0.1, isKinematic=True),
                                                  comp("SphereCollider", radius=0.09), comp("CharacterJoint")],
                 children=[part("HandMesh", [0, 0, 0], [0.15, 0.15, 0.15], "skin")], layer="RacerBody")
    leg_l = part("LegL", [-0.13, -0.32, 0], [0.16, 0.45, 0.16], "dark")
    leg_r = part("LegR", [0.13, -0.32, 0], [0.16, 0.45, 0.16], "dark")
    pelvis = obj("Pelvis", [0, 0.55, 0], comps=[comp("Rigidbody", mass=1, isKinematic=True),
                                                comp("BoxCollider", size=[0.5, 0.9, 0.3], center=[0, 0.05, 0])],
                 children=[torso, head, hand_l, hand_r, leg_l, leg_r], layer="RacerBody")
    for j in (head, hand_l, hand_r):
        for c in j["components"]:
            if c["type"] == "CharacterJoint":
                c["fields"] = {"connectedBody": {"ref": pelvis["id"], "component": "Rigidbody"}}
    body = obj("Body", children=[pelvis])
    inner = obj("Inner", comps=[comp("Rigidbody", mass=1, useGravity=False, constraints="FreezeAll"),
                                comp("CapsuleCollider", radius=0.3, height=1.2, center=[0, 0.6, 0])],
                children=[body], layer="Racer")
    move_list = [("RunAnim", "run", 0, 0.1, 0.1), ("UnbalancedRunAnim", "unbalancedRun", 1, 0.2, 0.1),
                 ("ClimbForwardAnim", "climbForward", 2, 0.3, 0.45), ("ClimbUpAnim", "climbUp", 3, 0.2, 0.35),
                 ("DanceAnim", "dance", 4, 0.0, 0.0), ("RopeAnim", "rope", 5, 0.2, 0.35),
                 ("SwingAnim", "swing", 6, 0.3, 0.1), ("RampAnim", "ramp", 7, 0.15, 0.25),
                 ("ZiplineAnim", "zipline", 8, 0.2, 0.25), ("LadderAnim", "ladder", 9, 0.2, 0.35),
                 ("SlideRunAnim", "slideRun", 10, 0.1, 0.1), ("TrampolineAnim", "trampoline", 11, 0.1, 0.25)]
    char_id = nid()
    comps = [comp("CharacterBase", characterId=cid, meshRoot=ref(body), shirt=ref(torso)),
             comp("Animator", controller="race/racer"),
             comp("SphereCollider", radius=0.3, center=[0, 0.27, 0])]
    for type_, mt, layer_index, start, end in move_list:
        f = {"moveType": mt, "layerIndex": layer_index, "startDuration": start, "endDuration": end}
        if type_ == "RunAnim":
            f["runAnimSmoothness"] = 2.0
        if type_ == "SlideRunAnim":
            f["runAnimSmoothness"] = 2.0
            f["sliderRoadLayer"] = "SlideRoad"
        if type_ == "TrampolineAnim":
            f["trampolineLayer"] = ["Default", "Trampoline"]
        if type_ == "SwingAnim":
            f["actorPositionOffset"] = [0, 0.7, 0.1]
            f["handColliders"] = []
        comps.append(comp(type_, **f))
    bones = [pelvis, head, hand_l, hand_r]
    comps.append(comp("Ragdoll", bones=[{"ref": b["id"], "component": "Rigidbody"} for b in bones],
                      colliders=[{"ref": pelvis["id"], "component": "BoxCollider"}] +
                                [{"ref": b["id"], "component": "SphereCollider"} for b in bones[1:]],
                      joints=[{"ref": b["id"], "component": "CharacterJoint"} for b in bones[1:]],
                      pelvis={"ref": pelvis["id"], "component": "Rigidbody"},
                      animators=[{"ref": char_id, "component": "Animator"}]))
    comps.append(comp("AnimController", anims=[{"ref": char_id, "component": t, "index": 0} for t, *_ in move_list],
                      ragdoll={"ref": char_id, "component": "Ragdoll"},
                      pelvis={"ref": pelvis["id"], "component": "Rigidbody"},
                      innerRigidBody={"ref": inner["id"], "component": "Rigidbody"},
                      innerCapsule={"ref": inner["id"], "component": "CapsuleCollider"}))
    return obj("Character%d" % cid, oid=char_id, comps=comps, children=[inner], layer="RacerBody", active=active)


def racer(name, kind, shirt, pos, display=False):
    bodies = [racer_body(0, shirt), racer_body(1, shirt, tall=1.25, active=False),
              racer_body(2, shirt, head_mat="cannon", active=False)]
    comps = [comp(kind, actorSpeed=2.0, characters=[{"ref": b["id"], "component": "CharacterBase"} for b in bodies],
                  playerData={"name": name, "skinColor": {"Player": "#3A86FF", "Ai1": "#FF006E",
                                                           "Ai2": "#FB8500"}.get(name, "#FFFFFF")})]
    if not display:
        comps.append(comp("Rigidbody", mass=0.5, isKinematic=True, constraints="FreezeRotation"))
    return obj(name, pos, comps=comps, children=bodies, layer="RacerBody")


def scene():
    _next_id[0] = 1000
    hub = obj("Hub", comps=[comp("MainAll")])
    # World
    sun = obj("Sun", rot=[50, -30, 0], comps=[comp("Light", type="Directional", intensity=1.0, shadows="Soft")])
    camera = obj("RaceCamera", tag="MainCamera", comps=[
        comp("Camera", fieldOfView=65, backgroundColor="#9BD7F5", farClipPlane=120), comp("Shake")])
    rig = obj("CameraRig", [0, 3.0, -4.4], [26, 0, 0], children=[camera])
    water = cube("Water", [0, -3, 60], [400, 0.2, 400], MAT + "water_surface", collider=False)
    settings = obj("RenderSettings", comps=[comp("RenderSettings", fog=True, fogColor="#BDE8F8",
                                                 fogStartDistance=30, fogEndDistance=90,
                                                 ambientLight="#8899AA")])
    level = obj("Level", comps=[comp("LevelManager")])
    player = racer("Player", "PlayerController", "player", [0, 0, 0])
    ai1 = racer("Ai1", "AIController", "ai1", [-1, 0, 0])
    ai2 = racer("Ai2", "AIController", "ai2", [1, 0, 0])
    preview = racer("StorePreview", "ActorControllerBase", "player", [1.25, 0, 1.2], display=True)
    preview["transform"]["rotation"] = [0, 200, 0]
    slots = []
    for i in range(3):
        slots.append(obj("Slot%d" % i, [0, 0, 0], [0, 0, 0], comps=[comp("SearchingPlayer")], children=[
            obj("Name", [0, 0, 0], [0, 0, 0], [0.05, 0.05, 0.05], [comp("TextMesh", text="", fontSize=40,
                characterSize=1, anchor="MiddleCenter", alignment="Center", color="#1D3557")])]))
        slots[-1]["components"][0]["fields"] = {"playerName": {"ref": slots[-1]["children"][0]["id"],
                                                               "component": "TextMesh"}}
    platform = obj("SearchPlatform", [0, 2.0, 0.5], children=slots, active=False)

    stage_ids = list(range(1, 34))
    stages = [{"asset": "race/stages/stage_%02d" % i, "component": "StageScript"} for i in stage_ids]
    # The bonus level's crowd stays dormant (the switch is forced off at every
    # load): its controller and finder are here, with no runners of its own.
    finder = obj("PositionFinder", comps=[comp("PositionFinder")])
    crowd = obj("BonusCrowd", comps=[comp("BonusLevelCharactersController", allActors=[])], children=[finder],
                active=False)
    touch = obj("TouchManager", comps=[comp("TouchManager", touchEventCamera={"ref": camera["id"], "component": "Camera"})])
    gameplay = obj("GamePlay", comps=[comp("GamePlayManager",
        bonusLevelCharactersController={"ref": crowd["id"], "component": "BonusLevelCharactersController"},
        gameCamera={"ref": camera["id"], "component": "Camera"},
        actors=[{"ref": r["id"], "component": c} for r, c in ((player, "PlayerController"), (ai1, "AIController"),
                                                              (ai2, "AIController"))],
        startStage={"asset": "race/stages/stage_start", "component": "StageScript"},
        finishStage={"asset": "race/stages/stage_finish", "component": "StageScript"},
        stages=stages, funStages=[{"asset": "race/stages/stage_fun", "component": "StageScript"}],
        water=ref(water), actorRespawnTime=1.0, scorePerUnit=5)])

    # Audio: tracks 0 and 1, the countdown loop 0 and effects 0-17, all tones.
    def src(name, tone, length, loop=False):
        return obj(name, comps=[comp("AudioSource", clip={"name": name, "tone": tone, "length": length},
                                     loop=loop, playOnAwake=False)])
    bg = [src("Track0", 330, 2.0, True), src("Track1", 392, 2.0, True)]
    fx_loop = [src("Count", 660, 0.2)]
    fx = [src("Fx%d" % i, 400 + 40 * i, 0.15) for i in range(18)]
    sound = obj("Sound", comps=[comp("Sound", SoundBG=[ref(b) for b in bg], SoundFXSingle=[ref(f) for f in fx],
                                     SoundFXMulty=[ref(f) for f in fx_loop])], children=bg + fx)
    for f in fx_loop:
        f["active"] = False
    sound["children"] += fx_loop
    root = obj("GameRoot", comps=[
        comp("GameManager", levelData="race/LevelData", lightSource={"ref": sun["id"], "component": "Light"}),
        comp("BasicCoroutineHandler"), comp("FpsCalculator"), comp("FirebaseController"),
        comp("ThemeManager", themes=[{"themeColorSet": {
            "skyBoxTop": "#6EC6F0", "skyBoxMid": "#9BD7F5", "skyBoxBottom": "#E8F6FC", "CloudTop": "#FFFFFF",
            "waterFar": "#48CAE4", "waterMain": "#0077B6"}}],
            skyBoxMaterial=MAT + "sky", waterMaterial=MAT + "water_surface",
            skyCamera={"ref": camera["id"], "component": "Camera"})])

    canvas, ui_refs = race_ui(hub, player, preview, platform, slots)
    root["components"][0]["fields"]["NativeAds"] = ui_refs["native"]
    objects = [hub, root, sound, gameplay, crowd, touch, level, rig, sun, settings, water, player, ai1, ai2, preview, platform,
               canvas]
    write("scenes/GamePlayScene.json", {"objects": objects})


def season_bar(name, pos):
    bg = image("Bg", rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (300, 34)), "#1D3557C0", "race/bar")
    empty = ui("Empty", rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (300, 22)),
               [comp("HorizontalLayoutGroup", childControlWidth=False, childControlHeight=False,
                     childForceExpandWidth=False, childForceExpandHeight=False, childAlignment="MiddleLeft")])
    filled = ui("Filled", rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (300, 22)),
                [comp("HorizontalLayoutGroup", childControlWidth=False, childControlHeight=False,
                      childForceExpandWidth=False, childForceExpandHeight=False, childAlignment="MiddleLeft")])
    cur = image("Current", rect((0.5, 0.5), None, (0.5, 0.5), (-175, 0), (44, 44)), "#FB8500", "race/coin",
                "Simple", children=[text("Text", full(), "1", 22)])
    nxt = image("Next", rect((0.5, 0.5), None, (0.5, 0.5), (175, 0), (44, 44)), "#8D99AE", "race/coin",
                "Simple", children=[text("Text", full(), "2", 22)])
    bar = ui(name, rect((0.5, 1), None, (0.5, 0.5), pos, (300, 44)), [], [bg, empty, filled, cur, nxt])
    bar["components"].append(comp("ProgressBarScript", emptyBarParent={"ref": empty["id"], "component": "RectTransform"},
        filledBarParent={"ref": filled["id"], "component": "RectTransform"},
        progressBarBg={"ref": bg["id"], "component": "Image"}, progressBarPartSprite="race/bar",
        currentLevelText={"ref": cur["children"][0]["id"], "component": "Text"},
        nextLevelText={"ref": nxt["children"][0]["id"], "component": "Text"}, barFillSpeed=1,
        fillBarAnimationCurve=[[0, 0, 0, 0], [1, 1, 0, 0]]))
    return bar


def race_ui(hub, player, preview, platform, slots):
    R = {}
    back = button("Back", rect((0, 1), None, (0, 1), (16, -16), (110, 54)), "Back", "#457B9D",
                  [{"target": ref(hub, "MainAll"), "method": "BackMM"}], 22)
    # Touch area of the player's input, under every panel.
    touch = ui("TouchArea", full(), [comp("EmptyGraphic"), comp("EventTrigger"),
                                     comp("PlayerControllerInputSystem")])
    touch["components"][3]["fields"] = {"playerControllerEventTrigger": {"ref": touch["id"], "component": "EventTrigger"}}

    # Main menu
    gold_text = text("GoldText", rect((1, 1), None, (1, 1), (-70, -24), (120, 44)), "50", 28, align="MiddleRight")
    coin = image("Coin", rect((1, 1), None, (1, 1), (-18, -24), (44, 44)), "#FFFFFF", "race/coin", "Simple")
    tap = ui("TapToStart", rect((0, 0), (1, 0.78), (0.5, 0.5), (0, 0), (0, 0)),
             [comp("EmptyGraphic"), comp("EventTrigger")], [text("Tap", rect((0.5, 0.35), None, (0.5, 0.5), (0, 0), (480, 70)),
                                                                   "TAP TO START", 44, "#FFFFFF")])
    shop = button("ShopButton", rect((0, 0), None, (0, 0), (24, 24), (160, 70)), "SHOP", "#FFB703", None, 30)
    settings_open = button("SettingsButton", rect((1, 0), None, (1, 0), (-24, 24), (150, 60)), "Tuning", "#6D597A",
                           None, 22)
    bar = season_bar("SeasonBar", (0, -110))
    bonus_title = text("BonusTitle", rect((0.5, 1), None, (0.5, 0.5), (0, -110), (400, 60)), "BONUS LEVEL", 36,
                       "#FFD60A")
    bonus_title["active"] = False
    menu_controls = ui("MenuControls", full(), [comp("CanvasGroup")], [gold_text, coin, shop, bar, bonus_title])
    main = panel("MainMenu", "MainMenuUi", {
        "progressBarScript": ref(bar), "bonusLevelTitle": ref(bonus_title),
        "tapToStartTrigger": {"ref": tap["id"], "component": "EventTrigger"},
        "mainPanel": {"ref": menu_controls["id"], "component": "CanvasGroup"},
        "openStoreButton": {"ref": shop["id"], "component": "Button"},
        "goldText": {"ref": gold_text["id"], "component": "Text"}}, [tap, menu_controls])

    # Matchmaking
    s_text = text("SearchingText", rect((0.5, 1), None, (0.5, 0.5), (0, -140), (500, 50)),
                  "Searching for Other Players", 28)
    tip = text("Tip", rect((0.5, 0), None, (0.5, 0.5), (0, 150), (500, 40)), "Hold to move", 24, "#1D3557")
    bar_bg = image("BarBg", rect((0.5, 1), None, (0.5, 0.5), (0, -200), (360, 26)), "#1D355780", "race/bar")
    load_bar = image("LoadingBar", rect((0, 0.5), None, (0, 0.5), (0, 0), (360, 26)), "#FFB703", "race/bar")
    bar_bg["children"] = [load_bar]
    search = panel("Searching", "SearchingUi", {
        "searchingText": {"ref": s_text["id"], "component": "Text"}, "tipText": {"ref": tip["id"], "component": "Text"},
        "loadingBar": {"ref": load_bar["id"], "component": "Image"}, "searchPlatform": ref(platform),
        "players": [{"ref": sl["id"], "component": "SearchingPlayer"} for sl in slots], "spaceBetweenCharacters": 1.0},
        [s_text, bar_bg, tip])

    bonus_loading = panel("BonusLoading", "BonusLoadingUi", {}, [text("Title", full(), "BONUS", 48)])

    # In-race screen
    score = text("Score", rect((1, 1), None, (1, 1), (-20, -20), (140, 40)), "0", 28, align="MiddleRight")
    lvl_bg = image("LevelBarBg", rect((0.5, 1), None, (0.5, 0.5), (20, -40), (260, 22)), "#1D355780", "race/bar")
    lvl_fill = image("LevelBar", full(), "#FFB703", "race/bar", "Filled")
    lvl_bg["children"] = [lvl_fill]
    cur = text("Current", rect((0.5, 1), None, (0.5, 0.5), (-135, -40), (44, 40)), "1", 26)
    nxt = text("Next", rect((0.5, 1), None, (0.5, 0.5), (175, -40), (44, 40)), "2", 26)
    hold = text("HoldToRun", rect((0.5, 0), None, (0.5, 0.5), (0, 200), (480, 60)), "Hold to Run", 40)
    count_img = image("CountDown", rect((0.5, 0.5), None, (0.5, 0.5), (0, 120), (10, 10)), "#FFFFFF00", None)
    sliders = []
    faces = []
    for i, c in enumerate(["#3A86FF", "#FF006E", "#FB8500"]):
        fill = image("Fill", full(), "#FFFFFF30", "race/bar")
        face = image("Handle", rect((0, 0.5), None, (0.5, 0.5), (0, 0), (34, 34)), c, "race/face", "Simple")
        sl = ui("Slider%d" % i, rect((0, 1), None, (0, 0.5), (40, -120 - 40 * i), (300, 30)),
                [comp("Slider", minValue=0, maxValue=1, value=0, interactable=False,
                      handleRect={"ref": face["id"], "component": "RectTransform"})], [fill, face])
        sliders.append(sl)
        faces.append(face)
    leader = ui("LeaderBar", full(), [comp("LeaderBarManager",
        playerSlider={"ref": sliders[0]["id"], "component": "Slider"},
        aiSlider1={"ref": sliders[1]["id"], "component": "Slider"},
        aiSlider2={"ref": sliders[2]["id"], "component": "Slider"},
        playerFaceImage={"ref": faces[0]["id"], "component": "Image"},
        aiFaceImage1={"ref": faces[1]["id"], "component": "Image"},
        aiFaceImage2={"ref": faces[2]["id"], "component": "Image"})], sliders)
    game = panel("GamePlayUi", "GamePlayUi", {
        "scoreText": {"ref": score["id"], "component": "Text"},
        "currentLevelText": {"ref": cur["id"], "component": "Text"},
        "nextLevelText": {"ref": nxt["id"], "component": "Text"},
        "levelBarImage": {"ref": lvl_fill["id"], "component": "Image"},
        "countDownImage": {"ref": count_img["id"], "component": "Image"},
        "countDownSprites": ["race/count3", "race/count2", "race/count1", "race/countgo"],
        "holdToRunText": {"ref": hold["id"], "component": "Text"}, "leaderboardGo": ref(leader)},
        [score, lvl_bg, cur, nxt, hold, count_img, leader])

    # Results
    rows = []
    for i in range(3):
        rank = text("Rank", rect((0, 0.5), None, (0, 0.5), (16, 0), (60, 50)), "%d." % (i + 1), 28, "#1D3557")
        name = text("Name", rect((0, 0.5), None, (0, 0.5), (80, 0), (260, 50)), "?", 28, "#1D3557",
                    align="MiddleLeft")
        skull = image("Skull", rect((0, 0.5), None, (0, 0.5), (18, 0), (40, 40)), "#FFFFFF", "race/skull", "Simple")
        crown = image("Crown", rect((1, 0.5), None, (1, 0.5), (-16, 0), (40, 30)), "#FFFFFF", "race/crown", "Simple")
        strike = image("Strike", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (-40, 6)), "#1D3557", None, "Filled")
        row = image("Row%d" % i, rect((0.5, 1), None, (0.5, 1), (0, 0), (420, 64)), "#FFFFFF", "race/panel",
                    children=[rank, name, skull, crown, strike])
        row["components"].append(comp("LeaderboardItem", rankText={"ref": rank["id"], "component": "Text"},
            playerNameText={"ref": name["id"], "component": "Text"}, crownImage=ref(crown), skullImage=ref(skull),
            strikeThrough={"ref": strike["id"], "component": "Image"}))
        rows.append(row)
    board = ui("Leaderboard", rect((0.5, 1), None, (0.5, 1), (0, -200), (440, 260)),
               [comp("Image", color="#1D355760", sprite="race/panel", type="Sliced", raycastTarget=False),
                comp("VerticalLayoutGroup", spacing=10, childControlWidth=False, childControlHeight=False,
                     childForceExpandWidth=False, childForceExpandHeight=False, childAlignment="UpperCenter",
                     padding={"left": 0, "right": 0, "top": 10, "bottom": 0})], rows)
    title = text("Title", rect((0.5, 1), None, (0.5, 0.5), (0, -80), (480, 60)), "RESULTS", 44)
    gold_panel = image("EarnedGold", rect((0.5, 0.5), None, (0.5, 0.5), (0, -40), (220, 64)), "#FFB703", "race/panel",
                       children=[image("Coin", rect((0, 0.5), None, (0, 0.5), (12, 0), (44, 44)), "#FFFFFF",
                                       "race/coin", "Simple"),
                                 text("Amount", rect((0.5, 0.5), None, (0.5, 0.5), (20, 0), (140, 50)), "0", 34)])
    gold_amount = gold_panel["children"][1]
    rbar = season_bar("ResultsSeasonBar", (0, -140))
    triangle = image("Triangle", rect((0.5, 1), None, (0.5, 0.5), (0, -104), (26, 20)), "#FFFFFF", "race/triangle",
                     "Simple")
    nxt_b = button("NextLevel", rect((0.5, 0), None, (0.5, 0.5), (0, 230), (300, 80)), "NEXT", "#2A9D8F", None, 34)
    try_b = button("TryAgain", rect((0.5, 0), None, (0.5, 0.5), (0, 230), (300, 80)), "TRY AGAIN", "#E76F51", None, 30)
    tryv_b = button("TryAgainVideo", rect((0.5, 0), None, (0.5, 0.5), (0, 230), (300, 80)), "TRY AGAIN (AD)",
                    "#E76F51", None, 26)
    season_b = button("CompleteSeason", rect((0.5, 0), None, (0.5, 0.5), (0, 230), (300, 80)), "NEXT SEASON",
                      "#2A9D8F", None, 28)
    exit_b = button("Exit", rect((0.5, 0), None, (0.5, 0.5), (0, 130), (220, 64)), "EXIT", "#457B9D", None, 26)
    native = native_ad_panel()
    R["native"] = ref(native)
    results = panel("Results", "LevelCompletedUi", {
        "progressBarScript": {"ref": rbar["id"], "component": "ProgressBarScript"},
        "tryAgainButton": {"ref": try_b["id"], "component": "Button"},
        "tryAgainWithVideoButton": {"ref": tryv_b["id"], "component": "Button"},
        "nextLevelButton": {"ref": nxt_b["id"], "component": "Button"},
        "exitButton": {"ref": exit_b["id"], "component": "Button"},
        "completeSeasonButton": {"ref": season_b["id"], "component": "Button"},
        "triangle": ref(triangle),
        "leaderboardPanel": {"leaderBoard": {"ref": board["id"], "component": "RectTransform"},
                             "leaderBoardLayout": {"ref": board["id"], "component": "VerticalLayoutGroup"},
                             "leaderBoardItems": [{"ref": r["id"], "component": "LeaderboardItem"} for r in rows]},
        "earnedGoldPanel": ref(gold_panel), "earnedGoldText": {"ref": gold_amount["id"], "component": "Text"},
        "_NativeAds": ref(native)},
        [image("Shade", full(), "#00000060", None, "Simple"), title, rbar, triangle, board, gold_panel,
         nxt_b, try_b, tryv_b, season_b, exit_b, native])
    for b in (nxt_b, try_b, tryv_b, season_b):
        b["active"] = False

    bonus_done = panel("BonusFinish", "BonusFinishUi", {}, [text("Title", full(), "BONUS DONE", 40)])

    # Developer tuning panel
    def slider(name, y, lo, hi, whole):
        fill = image("Fill", full(), "#FFFFFF40", "race/bar")
        handle = image("Handle", rect((0, 0.5), None, (0.5, 0.5), (0, 0), (30, 30)), "#FFB703", "race/face", "Simple")
        return ui(name, rect((0.5, 1), None, (0.5, 0.5), (60, y), (300, 30)),
                  [comp("Slider", minValue=lo, maxValue=hi, wholeNumbers=whole,
                        handleRect={"ref": handle["id"], "component": "RectTransform"},
                        value=lo)], [fill, handle])
    sp_s = slider("Speed", -120, 0.5, 2.0, False)
    st_s = slider("Stage", -190, -1, 5, True)
    op_s = slider("Opponents", -260, -1, 2, True)
    ai_s = slider("AiPower", -330, 0, 90, True)
    labels = [text("SpeedLabel", rect((0.5, 1), None, (0.5, 0.5), (-190, -120), (140, 30)), "1", 20),
              text("StageLabel", rect((0.5, 1), None, (0.5, 0.5), (-190, -190), (140, 30)), "-1", 20),
              text("OpponentLabel", rect((0.5, 1), None, (0.5, 0.5), (-190, -260), (140, 30)), "-1", 20),
              text("AiLabel", rect((0.5, 1), None, (0.5, 0.5), (0, -300), (400, 30)), "Current AI Level: 10", 20)]
    lvl_text = text("LevelLabel", rect((0.5, 1), None, (0.5, 0.5), (0, -400), (200, 40)), "Level 1", 26)
    prev_b = button("Prev", rect((0.5, 1), None, (0.5, 0.5), (-160, -400), (80, 50)), "<", "#457B9D", None, 28)
    next_b = button("Next", rect((0.5, 1), None, (0.5, 0.5), (160, -400), (80, 50)), ">", "#457B9D", None, 28)
    field_text = text("Text", full(), "", 22, "#1D3557")
    level_field = image("LevelInput", rect((0.5, 1), None, (0.5, 0.5), (-60, -480), (260, 50)), "#FFFFFF", "race/panel",
                        raycast=True, children=[field_text])
    level_field["components"].append(comp("InputField", textComponent={"ref": field_text["id"], "component": "Text"}))
    create_b = button("CreateLevel", rect((0.5, 1), None, (0.5, 0.5), (150, -480), (120, 50)), "Build", "#2A9D8F",
                      None, 22)
    close_b = button("Close", rect((1, 1), None, (1, 1), (-16, -16), (110, 54)), "Close", "#E63946", None, 22)
    close2_b = button("Done", rect((1, 0), None, (1, 0), (-16, 16), (110, 54)), "Done", "#2A9D8F", None, 22)

    def toggle(name, pos, label, group=None, on=False, label_width=150, label_size=18):
        check = image("Check", rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (22, 22)), "#FFB703", "race/face", "Simple")
        box = image(name, rect((0.5, 1), None, (0.5, 0.5), pos, (34, 34)), "#FFFFFF", "race/panel", raycast=True,
                    children=[check, text("Label", rect((1, 0.5), None, (0, 0.5), (6, 0), (label_width, 30)), label,
                                          label_size, align="MiddleLeft")])
        f = {"graphic": {"ref": check["id"], "component": "Image"}, "isOn": on}
        if group is not None:
            f["group"] = {"ref": group["id"], "component": "ToggleGroup"}
        box["components"].append(comp("Toggle", **f))
        return box

    def field(name, pos, label):
        t = text("Text", full(), "", 20, "#1D3557")
        f = image(name, rect((0.5, 1), None, (0.5, 0.5), pos, (140, 40)), "#FFFFFF", "race/panel", raycast=True,
                  children=[t, text("Caption", rect((0.5, 1), None, (0.5, 0), (0, 2), (160, 24)), label, 16)])
        f["components"].append(comp("InputField", textComponent={"ref": t["id"], "component": "Text"}))
        return f

    former_t = toggle("FormerAi", (-220, -550), "Former AI")
    custom_t = toggle("CustomLevel", (40, -550), "Use level above")
    mistake_f = field("DefaultMistake", (-170, -640), "Mistake rate")
    min_f = field("MinMistake", (0, -640), "Min mistake")
    power_f = field("MathPower", (170, -640), "Power curve")
    # The colour picker: its area, a hue plate under the shading, a swatch of
    # the picked colour and the hue slider below.
    swatch = image("Swatch", rect((0.5, 1), None, (0.5, 0.5), (-35, -885), (46, 30)), "#FFFFFF", "race/panel")
    hue_plate = image("HuePlate", rect((0.5, 1), None, (0.5, 0.5), (-160, -780), (180, 160)), "#FF0000", None,
                      "Simple")
    picker = image("ColorPicker", rect((0.5, 1), None, (0.5, 0.5), (-160, -780), (180, 160)), "#FFFFFF",
                   "race/sv_shade", "Simple", raycast=True,
                   extra=[comp("ColorPicker", preview={"ref": swatch["id"], "component": "Image"})])
    hue_fill = image("Fill", full(), "#FFFFFF", "race/hue_strip", "Simple")
    hue_handle = image("Handle", rect((0, 0.5), None, (0.5, 0.5), (0, 0), (16, 34)), "#FFFFFF", "race/panel")
    hue_s = ui("Hue", rect((0.5, 1), None, (0.5, 0.5), (-160, -885), (180, 26)),
               [comp("Slider", minValue=0, maxValue=1, value=0,
                     handleRect={"ref": hue_handle["id"], "component": "RectTransform"})], [hue_fill, hue_handle])
    slots_group = ui("ColourSlots", rect((0.5, 1), None, (0.5, 0.5), (120, -790), (240, 200)),
                     [comp("ToggleGroup", allowSwitchOff=True)])
    slot_names = [("SkyTop", "Sky top"), ("SkyMid", "Sky mid"), ("SkyBottom", "Sky low"),
                  ("CloudTop", "Clouds"), ("WaterFar", "Water far"), ("WaterMain", "Water")]
    slot_toggles = [toggle(n, (5 + 130 * (k // 3), -730 - 55 * (k % 3)), label, slots_group, label_width=100,
                           label_size=16)
                    for k, (n, label) in enumerate(slot_names)]
    tuning = panel("Tuning", "SettingsPanel", {
        "openSettingsPanel": {"ref": settings_open["id"], "component": "Button"},
        "closeSettingsPanel": {"ref": close_b["id"], "component": "Button"},
        "globalSpeedMultiplier": {"ref": sp_s["id"], "component": "Slider"},
        "globalSpeedMultiplierValue": {"ref": labels[0]["id"], "component": "Text"},
        "stageSlider": {"ref": st_s["id"], "component": "Slider"},
        "stageValue": {"ref": labels[1]["id"], "component": "Text"},
        "opponentCountSlider": {"ref": op_s["id"], "component": "Slider"},
        "opponentCountText": {"ref": labels[2]["id"], "component": "Text"},
        "aiSlider": {"ref": ai_s["id"], "component": "Slider"},
        "aiInfo": {"ref": labels[3]["id"], "component": "Text"},
        "levelText": {"ref": lvl_text["id"], "component": "Text"},
        "nextButton": {"ref": next_b["id"], "component": "Button"},
        "prevButton": {"ref": prev_b["id"], "component": "Button"},
        "levelDataInputField": {"ref": level_field["id"], "component": "InputField"},
        "createLevelButton": {"ref": create_b["id"], "component": "Button"},
        "closeSettings2Panel": {"ref": close2_b["id"], "component": "Button"},
        "isFormerAi": {"ref": former_t["id"], "component": "Toggle"},
        "useCustomLevelToggle": {"ref": custom_t["id"], "component": "Toggle"},
        "defaultAiMistakeRate": {"ref": mistake_f["id"], "component": "InputField"},
        "minAiMistakeRate": {"ref": min_f["id"], "component": "InputField"},
        "mathPowerofAIpower": {"ref": power_f["id"], "component": "InputField"},
        "colorPicker": {"ref": picker["id"], "component": "ColorPicker"},
        "hueSlider": {"ref": hue_s["id"], "component": "Slider"},
        "huePlate": {"ref": hue_plate["id"], "component": "Image"},
        "skyBoxTop": {"ref": slot_toggles[0]["id"], "component": "Toggle"},
        "skyBoxMid": {"ref": slot_toggles[1]["id"], "component": "Toggle"},
        "skyBoxBottom": {"ref": slot_toggles[2]["id"], "component": "Toggle"},
        "cloudTop": {"ref": slot_toggles[3]["id"], "component": "Toggle"},
        "waterFar": {"ref": slot_toggles[4]["id"], "component": "Toggle"},
        "waterMain": {"ref": slot_toggles[5]["id"], "component": "Toggle"}},
        [image("Shade", full(), "#1D3557E0", None, "Simple"), sp_s, st_s, op_s, ai_s] + labels +
        [lvl_text, prev_b, next_b, level_field, create_b, close_b, close2_b, former_t, custom_t, mistake_f, min_f,
         power_f, hue_plate, picker, swatch, hue_s, slots_group] + slot_toggles)

    # Gold store
    tabs, containers, tiles_all = [], [], []
    tab_names = ["Shirts", "Dances", "Characters"]
    shirt_colours = [("#3A86FF", "blue"), ("#E63946", "red"), ("#2A9D8F", "green"), ("#FFB703", "gold")]
    for t, tname in enumerate(tab_names):
        tab = image("Tab%d" % t, rect((0.5, 1), None, (0.5, 0.5), (-160 + 160 * t, -170), (150, 64)), "#B0BEC5",
                    "race/button", raycast=True, children=[text("Label", full(), tname, 22)],
                    extra=[comp("EventTrigger")])
        tabs.append(tab)
        tiles = []
        for i in range(4):
            price = [0, 30, 60, 120][i]
            if t == 0:
                item = {"itemType": "Shirt", "itemId": i, "price": price, "defaultItem": i == 0,
                        "shirtTexture": "race/shirt_%s" % shirt_colours[i][1], "shirtColor": shirt_colours[i][0]}
                swatch = shirt_colours[i][0]
                label = shirt_colours[i][1]
            elif t == 1:
                item = {"itemType": "Animation", "itemId": i, "price": price, "defaultItem": i == 0,
                        "animationClipId": [0, 4, 7, 2][i]}
                swatch, label = "#8338EC", ["Spin", "Jump", "Wave", "Twirl"][i]
            else:
                if i == 3:
                    continue
                item = {"itemType": "Character", "itemId": i, "price": [0, 80, 150][i], "defaultItem": i == 0,
                        "characterTemplateId": i}
                swatch, label = "#6D597A", ["Runner", "Tall", "Robot"][i]
            use = text("Use", rect((0.5, 0), None, (0.5, 0), (0, 10), (110, 26)), "Use", 18, "#1D3557")
            price_panel = image("Price", rect((0.5, 0), None, (0.5, 0), (0, 8), (100, 30)), "#FFB703", "race/panel",
                                children=[text("Text", full(), str(item["price"]), 20)])
            locked = image("Locked", rect((0.5, 0.5), None, (0.5, 0.5), (0, 10), (40, 40)), "#00000060", "race/face",
                           "Simple")
            lock_icon = image("LockIcon", rect((0.5, 0.5), None, (0.5, 0.5), (0, 10), (20, 20)), "#FFFFFF", "race/face",
                              "Simple")
            sw = image("Swatch", rect((0.5, 1), None, (0.5, 1), (0, -10), (80, 50)), swatch, "race/shirt", "Sliced",
                       children=[text("Name", full(), label, 16)])
            tile = image("Tile%d" % i, rect((0, 1), None, (0, 1), (0, 0), (110, 130)), "#FFFFFF", "race/panel",
                         raycast=True, children=[sw, use, price_panel, locked, lock_icon])
            item.update({"background": {"ref": tile["id"], "component": "Image"},
                         "useText": {"ref": use["id"], "component": "Text"},
                         "priceText": {"ref": price_panel["children"][0]["id"], "component": "Text"},
                         "pricePanel": ref(price_panel), "lockedPanel": ref(locked), "lockIcon": ref(lock_icon),
                         "selectedItemSprite": "race/panel", "unselectedItemSprite": "race/panel"})
            tile["components"].append(comp("StoreItemScript", **item))
            tile["components"].append(comp("Button", onClick=[{"target": {"ref": tile["id"], "component": "StoreItemScript"},
                                                               "method": "OnClick"}]))
            tiles.append(tile)
        container = ui("Items%d" % t, rect((0.5, 1), None, (0.5, 1), (0, -220), (480, 140)),
                       [comp("HorizontalLayoutGroup", spacing=10, childControlWidth=False, childControlHeight=False,
                             childForceExpandWidth=False, childForceExpandHeight=False, childAlignment="UpperCenter")],
                       [ui("Content", rect((0, 0), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                           [comp("HorizontalLayoutGroup", spacing=10, childControlWidth=False,
                                 childControlHeight=False, childForceExpandWidth=False,
                                 childForceExpandHeight=False, childAlignment="UpperCenter")], tiles)])
        containers.append(container)
    buy_price = text("Price", rect((0.5, 0.5), None, (0.5, 0.5), (20, 0), (120, 50)), "0", 28)
    buy = button("Buy", rect((0.5, 0), None, (0.5, 0.5), (-90, 150), (200, 70)), "", "#2A9D8F", None, 28)
    buy["children"][0]["components"][1]["fields"]["text"] = "BUY"
    buy["children"][0]["components"][0] = rect((0, 0.5), None, (0, 0.5), (14, 0), (80, 50))
    buy["children"].append(buy_price)
    video = button("VideoGold", rect((0.5, 0), None, (0.5, 0.5), (120, 150), (180, 70)), "+100 (AD)", "#FFB703",
                   None, 24)
    close_store = button("CloseStore", rect((1, 1), None, (1, 1), (-16, -90), (120, 54)), "Close", "#E63946", None, 22)
    store = obj("Store", comps=[full(), comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False),
                               comp("StoreManager",
        typeDatas=[{"type": ["Shirt", "Animation", "Character"][t], "tab": {"ref": tabs[t]["id"], "component": "EventTrigger"},
                    "itemContainer": ref(containers[t])} for t in range(3)],
        storeModel={"ref": preview["id"], "component": "StoreModelScript"},
        buyButton={"ref": buy["id"], "component": "Button"},
        buyButtonPriceText={"ref": buy_price["id"], "component": "Text"},
        coinRewardButton={"ref": video["id"], "component": "Button"})],
        children=[image("Shade", rect((0, 0), (1, 0.8), (0.5, 0.5), (0, 0), (0, 0)), "#F1FAEEB8", "race/panel"),
                  text("Title", rect((0.5, 1), None, (0.5, 0.5), (0, -110), (300, 50)), "SHOP", 40, "#1D3557")]
                 + tabs + containers + [buy, video, close_store])
    video["components"][2]["fields"] = {"onClick": [{"target": {"ref": store["id"], "component": "StoreManager"},
                                                     "method": "ShowVideoStore"}]}
    preview["components"].append(comp("StoreModelScript", character={"ref": preview["id"], "component": "ActorControllerBase"}))
    main["components"][2]["fields"]["closeStoreButton"] = {"ref": close_store["id"], "component": "Button"}

    # Loading overlay, on top of everything.
    l_text = text("LoadingText", rect((0.5, 0.5), None, (0.5, 0.5), (0, 40), (400, 60)), "Loading", 40)
    l_bar_bg = image("BarBg", rect((0.5, 0.5), None, (0.5, 0.5), (0, -30), (360, 26)), "#FFFFFF40", "race/bar")
    l_bar = image("Bar", full(), "#FFB703", "race/bar", "Filled")
    l_bar_bg["children"] = [l_bar]
    loading_bg = image("Background", full(), "#1D3557", None, "Simple", raycast=True)
    loading = obj("Loading", comps=[full(), comp("CanvasGroup"), comp("LoadingPanel",
        bgColor={"ref": loading_bg["id"], "component": "Image"},
        loadingText={"ref": l_text["id"], "component": "Text"},
        loadingBarImage={"ref": l_bar["id"], "component": "Image"})],
        children=[loading_bg, text("Title", rect((0.5, 0.5), None, (0.5, 0.5), (0, 160), (480, 80)), "OBSTACLE RACE", 44, "#FFB703"),
                  l_text, l_bar_bg])

    ui_manager = obj("UiManager", comps=[comp("UiManager",
        mainMenuUi={"ref": main["id"], "component": "MainMenuUi"},
        searchingUi={"ref": search["id"], "component": "SearchingUi"},
        bonusLoadingUi={"ref": bonus_loading["id"], "component": "BonusLoadingUi"},
        gamePlayUi={"ref": game["id"], "component": "GamePlayUi"},
        levelCompletedUi={"ref": results["id"], "component": "LevelCompletedUi"},
        bonusCompletedUi={"ref": bonus_done["id"], "component": "BonusFinishUi"},
        settingsPanel={"ref": tuning["id"], "component": "SettingsPanel"})])
    main["children"][1]["children"].append(settings_open)
    canvas = obj("Canvas", comps=[comp("RectTransform"), comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=0),
                                  comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[540, 960])],
                 children=[ui_manager, touch, main, search, bonus_loading, game, results, bonus_done, tuning, store,
                           back, loading])
    return canvas, R


if __name__ == "__main__":
    materials()
    ids = write_stages()
    animator_controller()
    sprites()
    write_picker_pictures()
    scene()
    print("stages:", ids)
