#!/usr/bin/env python3
"""Writes the block-lighting puzzle's scene and templates under content/.

The scene has many similar popups and buttons; describing them here keeps
them consistent. Run it after changing the layout and commit the output.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
next_id = [100]


def nid():
    next_id[0] += 1
    return next_id[0]


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                 "pivot": list(pivot), "anchoredPosition": list(pos),
                                                 "sizeDelta": list(size)}}


def full():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def obj(name, comps, children=None, active=True, oid=None):
    o = {"id": oid or nid(), "name": name, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def text(value, size=28, color="#FFFFFF", bold=True, align="MiddleCenter"):
    f = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return {"type": "Text", "fields": f}


def image(color, sprite="blocklight/panel", raycast=True, kind="Sliced"):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
        f["type"] = kind
    return {"type": "Image", "fields": f}


def button(name, label, pos, size, target, method, color="#3F7FD9", arg=None, anchor=(0.5, 0.5), font=26):
    call = {"target": target, "method": method}
    if arg is not None:
        call["arg"] = arg
    return obj(name, [rect(anchor, anchor, pos, size), image(color),
                      {"type": "Button", "fields": {"onClick": [call]}}, {"type": "blocklight.ButtonClick"}],
               [obj("Label", [full(), text(label, font)])])


def label(name, value, pos, size, font=28, color="#FFFFFF", anchor=(0.5, 0.5), bold=True):
    return obj(name, [rect(anchor, anchor, pos, size), text(value, font, color, bold)])


CANVAS = 7
MANAGER = 2


def comp(oid, type_):
    return {"ref": oid, "component": type_}


def popup(name, type_, title, buttons, extra=None, fields=None, window_size=(440, 520), oid=None):
    oid = oid or nid()
    target = comp(oid, type_)
    kids = [label("Title", title, (0, window_size[1] / 2 - 60), (400, 60), 34)]
    for b in buttons:
        kids.append(button(b[0], b[1], b[2], b[3], target if len(b) < 5 else b[4], b[0] if len(b) < 6 else b[5],
                           b[6] if len(b) > 6 else "#3F7FD9"))
    kids += extra or []
    window = obj("Window", [rect(size=window_size), image("#242B3D")], kids)
    return obj(name, [full(), image("#000000A8", None),
                      {"type": type_, "fields": fields or {}}], [window], active=False, oid=oid)


def debug_toggle(name, type_, method, y):
    oid, lab = nid(), nid()
    return obj(name, [rect((0, 1), (0, 1), (110, y), (200, 44)), image("#7A3FD9"),
                      {"type": "Button", "fields": {"onClick": [{"target": comp(oid, type_), "method": method}]}},
                      {"type": type_, "fields": {"label": comp(lab, "Text")} if type_ != "DebugUnlockAllLevels" else {}}],
               [obj("Label", [full(), text(name, 16)], oid=lab)], oid=oid)


def debug_menu():
    return obj("DebugTools", [full(), {"type": "DebugTools"}], [
        debug_toggle("Boosters", "DebugToggleBoosters", "Toggle", -40),
        debug_toggle("SkinUnlock", "DebugToggleSkinLock", "Toggle", -90),
        debug_toggle("Unlock all levels", "DebugUnlockAllLevels", "UnlockAllLevels", -140),
    ])


def scene():
    menu_id, game_id, skins_id, levels_id = nid(), nid(), nid(), nid()
    hub = {"ref": 1, "component": "MainAll"}
    menu = obj("Menu", [full(), image("#121726", None), {"type": "UI_Menu", "fields": {"levelText": comp(menu_id + 500, "Text")}}], [
        label("Title", "PELODRING", (0, 250), (500, 80), 56, "#9FE8FF"),
        label("Subtitle", "light every block", (0, 195), (500, 40), 24, "#8A93A8", bold=False),
        obj("LevelLabel", [rect(pos=(0, 110), size=(300, 50)), text("Lvl: 1", 30, "#FFD54A")], oid=menu_id + 500),
        button("Play", "PLAY", (0, 20), (280, 90), comp(menu_id, "UI_Menu"), "StartSelectedLevel", "#2EB872", font=36),
        button("Levels", "LEVELS", (0, -90), (280, 70), comp(menu_id, "UI_Menu"), "OpenLevels"),
        button("Skins", "SKINS", (0, -175), (280, 70), comp(menu_id, "UI_Menu"), "OpenSkins"),
        button("SettingsButton", "SETTINGS", (0, -260), (280, 70), comp(menu_id, "UI_Menu"), "OpenSettings", "#5A6478"),
        button("Back", "HUB", (0, -380), (200, 60), hub, "BackMM", "#8A4F7D"),
        debug_menu(),
    ], oid=menu_id, active=False)

    hud = comp(game_id, "UI_Game")
    left, right, lines, title, back, pause, prog = nid(), nid(), nid(), nid(), nid(), nid(), nid()
    game = obj("Game", [full(), {"type": "UI_Game", "fields": {
        "leftHand": {"ref": left}, "rightHand": {"ref": right}, "middleLine": {"ref": lines},
        "levelName": {"ref": title}, "levelNameBackdrop": {"ref": back}, "anims": [{"ref": pause}, {"ref": prog}],
        "progress": {"ref": prog}, "pauseButton": comp(pause, "Button")}}], [
        obj("MiddleLine", [rect((0.5, 0), (0.5, 1), (0, 0), (3, -300)), image("#FFFFFF22", None, False)], oid=lines),
        obj("LeftHand", [rect((0.25, 0.3), (0.25, 0.3), (0, 0), (150, 150)), image("#FFFFFF30", "blocklight/hand", False, "Simple")],
            [obj("Label", [full(), text("TAP\nLEFT", 24, "#FFFFFFB0")])], oid=left),
        obj("RightHand", [rect((0.75, 0.3), (0.75, 0.3), (0, 0), (150, 150)), image("#FFFFFF30", "blocklight/hand", False, "Simple")],
            [obj("Label", [full(), text("TAP\nRIGHT", 24, "#FFFFFFB0")])], oid=right),
        obj("LevelNameBackdrop", [rect((0.5, 1), (0.5, 1), (0, -160), (420, 90)), image("#00000060", "blocklight/panel", False)], oid=back),
        obj("LevelName", [rect((0.5, 1), (0.5, 1), (0, -160), (420, 90)),
                          {"type": "TextDataDisplayer", "fields": {"values": ["Game_CurrentLevel"], "formattingText": "LEVEL {0}"}},
                          text("LEVEL 1", 40)], oid=title),
        obj("PauseButton", [rect((0, 1), (0, 1), (60, -60), (80, 80)), image("#FFFFFF40"),
                            {"type": "Button", "fields": {"onClick": [{"target": hud, "method": "Pause"}]}}],
            [obj("Label", [full(), text("II", 32)])], oid=pause),
        obj("DebugTools", [full(), {"type": "DebugTools"}], [
            obj("TimeScale", [rect((0, 0), (0, 0), (90, 30), (160, 30)), {"type": "DebugTimeScale"}, text("", 16, "#C8A0FF", False)]),
            obj("LevelId", [rect((0, 0), (0, 0), (90, 60), (160, 30)), {"type": "LevelIdDisplay"}, text("", 16, "#C8A0FF", False)]),
            obj("LightAll", [rect((1, 0), (1, 0), (-90, 40), (150, 44)), image("#7A3FD9"),
                             {"type": "Button", "fields": {"onClick": [{"target": hud, "method": "DebugLightAllBlocks"}]}}],
                [obj("Label", [full(), text("Light all", 16)])])]),
        obj("Progress", [rect((0.5, 1), (0.5, 1), (0, -60), (300, 50)),
                         {"type": "TextDataDisplayer", "fields": {"values": ["Game_BlocksLitUp", "Game_BlocksTotal"], "formattingText": "{0} / {1}"}},
                         text("0 / 0", 30)], oid=prog),
    ], oid=game_id, active=False)

    skins = obj("Skins", [full(), image("#121726", None),
                          {"type": "UI_Skins", "fields": {"progressText": comp(skins_id + 501, "Text"), "skinName": comp(skins_id + 502, "Text")}}], [
        label("Title", "SKINS", (0, 330), (400, 70), 44),
        obj("SkinIcon", [rect(pos=(0, 120), size=(160, 160)), image("#FFFFFF", "blocklight/skin_pelodu", False, "Simple")]),
        obj("SkinName", [rect(pos=(0, -10), size=(440, 50)), text("", 24, "#C8D0E0", False)], oid=skins_id + 502),
        obj("Progress", [rect(pos=(0, -70), size=(300, 50)), text("1/1", 28, "#FFD54A")], oid=skins_id + 501),
        button("BackButton", "BACK", (0, -330), (240, 70), comp(skins_id, "UI_Skins"), "GoBack"),
    ], oid=skins_id, active=False)

    tmpl, content = nid(), nid()
    star_imgs = []
    stars = []
    for i in range(3):
        sid = nid()
        star_imgs.append(comp(sid, "Image"))
        stars.append(obj("Star%d" % i, [rect(pos=(-40 + 40 * i, -40), size=(34, 34)), image("#4C5266", "blocklight/star_ui", False, "Simple")], oid=sid))
    lock = nid()
    levels_target = comp(levels_id, "UI_Levels")
    element = obj("LevelElement", [rect((0.5, 1), (0.5, 1), (0, -100), (200, 160)), {"type": "UI_LevelElement", "fields": {
        "button": comp(tmpl + 900, "Button"), "text": comp(tmpl + 901, "Text"), "lockObject": {"ref": lock}, "stars": star_imgs}}], [
        obj("Button", [full(), image("#3F7FD9"), {"type": "Button", "fields": {}}],
            [obj("Number", [rect(pos=(0, 20), size=(180, 70)), text("1", 44)], oid=tmpl + 901)] + stars, oid=tmpl + 900),
        obj("Lock", [full(), image("#2A3042")], [obj("Label", [full(), text("LOCKED", 24, "#6C7488")])], oid=lock, active=False),
    ], oid=tmpl)
    viewport = nid()
    levels = obj("Levels", [full(), image("#121726", None), {"type": "UI_Levels", "fields": {
        "levelElementTemplate": comp(tmpl, "UI_LevelElement"), "content": comp(content, "RectTransform")}}], [
        label("Title", "LEVELS", (0, -60), (400, 70), 44, anchor=(0.5, 1)),
        obj("Viewport", [rect((0, 0), (1, 1), (0, -20), (-40, -280)), image("#FFFFFF08", None), {"type": "RectMask2D"},
                         {"type": "ScrollRect", "fields": {"content": comp(content, "RectTransform"), "viewport": comp(viewport, "RectTransform"),
                                                            "horizontal": False, "vertical": True}}], [
            obj("Content", [rect((0, 1), (1, 1), (0, 0), (0, 1000), (0.5, 1))], [element], oid=content)], oid=viewport),
        button("BackButton", "BACK", (0, 70), (240, 70), levels_target, "GoBack", anchor=(0.5, 0)),
    ], oid=levels_id, active=False)

    # popups
    settings_id, revive_id, ended_id, pause_id = nid(), nid(), nid(), nid()
    st = comp(settings_id, "UI_Settings")
    snd, mus, vib, ctl = nid(), nid(), nid(), nid()

    def toggle(name, labeltext, y, method, oid):
        return obj(name, [rect(pos=(0, y), size=(320, 70)), image("#3F7FD9"),
                          {"type": "Button", "fields": {"onClick": [{"target": st, "method": method}]}}],
                   [obj("Label", [full(), text(labeltext, 26)])], oid=oid)
    settings = popup("Settings", "UI_Settings", "SETTINGS", [], [
        toggle("Sound", "SOUND", 110, "ToggleSound", snd), toggle("Music", "MUSIC", 25, "ToggleMusic", mus),
        toggle("Vibrate", "VIBRATE", -60, "ToggleVibrate", vib), toggle("Tutorial", "HINTS", -145, "ToggleControlTutorial", ctl),
        button("Close", "CLOSE", (0, -220), (200, 60), st, "Close", "#5A6478")],
        {"soundBtnImage": comp(snd, "Image"), "musicBtnImage": comp(mus, "Image"), "vibrateBtnImage": comp(vib, "Image"),
         "controlButton": comp(ctl, "Image")}, oid=settings_id, window_size=(420, 560))
    retry, revive_btn = nid(), nid()
    ro = comp(revive_id, "UI_GameOver")
    revive = popup("ReviveOffer", "UI_GameOver", "CONTINUE?", [], [
        label("Note", "Watch a video to come back", (0, 110), (400, 40), 22, "#C8D0E0", bold=False),
        obj("Revive", [rect(pos=(0, 10), size=(300, 100)), image("#2EB872"), {"type": "Button", "fields": {"onClick": [{"target": ro, "method": "Revive"}]}}],
            [obj("Label", [full(), text("REVIVE", 36)])], oid=revive_btn),
        obj("Retry", [rect(pos=(0, -120), size=(240, 70)), image("#5A6478"), {"type": "Button", "fields": {"onClick": [{"target": ro, "method": "Retry"}]}}],
            [obj("Label", [full(), text("RETRY", 28)])], oid=retry, active=False),
        button("NoThanks", "NO THANKS", (0, -200), (240, 56), ro, "TimeOut", "#3A4154", font=22),
    ], {"retryButton": {"ref": retry}, "reviveButton": comp(revive_btn, "Button")}, oid=revive_id)
    ge = comp(ended_id, "UI_GameEnded")
    title_id, won_el, lost_el, last_win, any_win, prog_t, pts = nid(), nid(), nid(), nid(), nid(), nid(), nid()
    star_objs = [nid() for _ in range(3)]
    ended = popup("GameEnded", "UI_GameEnded", "", [], [
        obj("TitleText", [rect(pos=(0, 200), size=(420, 60)), text("LEVEL 1 COMPLETE", 32, "#FFD54A")], oid=title_id),
        obj("WonElements", [rect(pos=(0, 110), size=(420, 100))], [
            obj("StarSlot%d" % i, [rect(pos=(-80 + 80 * i, 0), size=(64, 64)), image("#3A4154", "blocklight/star_ui", False, "Simple")], [
                obj("Star", [full(), image("#FFD54A", "blocklight/star_ui", False, "Simple")], oid=star_objs[i], active=False)])
            for i in range(3)] + [obj("PointsLabel", [rect(pos=(0, -55), size=(300, 30)), text("POINTS", 18, "#8A93A8")]),
                                  obj("Points", [rect(pos=(0, -85), size=(300, 40)), text("0", 28)], oid=pts)], oid=won_el),
        obj("LostElements", [rect(pos=(0, 110), size=(420, 100))], [
            obj("Progress", [rect(pos=(0, 0), size=(300, 50)), text("0%", 36, "#FF7A85")], oid=prog_t)], oid=lost_el, active=False),
        obj("LastLevelWinPanel", [rect(pos=(0, 40), size=(420, 40)), text("All levels done!", 22, "#9FE8FF", False)], oid=last_win, active=False),
        obj("AnyLevelWinPanel", [rect(pos=(0, 40), size=(420, 40))], oid=any_win),
        button("Next", "NEXT", (0, -30), (280, 80), ge, "GoNext", "#2EB872", font=32),
        button("Replay", "REPLAY", (-100, -130), (180, 64), ge, "Retry"),
        button("Home", "HOME", (100, -130), (180, 64), ge, "GoBack", "#5A6478"),
        button("LevelsButton", "LEVELS", (-100, -210), (180, 56), ge, "OpenLevelsMenu", "#3A4154", font=22),
        button("SkinsButton", "SKINS", (100, -210), (180, 56), ge, "OpenSkinsMenu", "#3A4154", font=22),
        button("SettingsButton", "SETTINGS", (0, -275), (180, 50), ge, "OpenSettings", "#3A4154", font=20),
    ], {"title": comp(title_id, "Text"), "wonElements": [{"ref": won_el}], "lostElements": [{"ref": lost_el}],
        "lastLevelWinPanel": {"ref": last_win}, "anyLevelWinPanel": {"ref": any_win}, "progressText": comp(prog_t, "Text"),
        "pointsText": comp(pts, "Text"), "starsFilled": [{"ref": s} for s in star_objs]}, oid=ended_id, window_size=(460, 620))
    pp = comp(pause_id, "UI_Pause")
    pause_popup = popup("Pause", "UI_Pause", "PAUSED", [], [
        button("Resume", "RESUME", (0, 80), (280, 80), pp, "OnClickResume", "#2EB872", font=32),
        button("Replay", "REPLAY", (0, -20), (280, 70), pp, "OnClickReplay"),
        button("Home", "HOME", (0, -110), (280, 70), pp, "OnClickHome", "#5A6478"),
    ], oid=pause_id)
    quit_id = nid()
    quit_popup = popup("Quit", "UI_Quit", "QUIT?", [], [
        button("Yes", "YES", (-90, -40), (160, 70), comp(quit_id, "UI_Quit"), "Yes"),
        button("No", "NO", (90, -40), (160, 70), comp(quit_id, "UI_Quit"), "No", "#5A6478")], oid=quit_id, window_size=(420, 320))
    l10 = nid()
    level10 = popup("Level10Info", "UI_Level10Info", "WELL DONE", [], [
        label("Body", "Ten levels lit!", (0, 20), (380, 50), 26, "#C8D0E0", bold=False),
        button("Ok", "OK", (0, -100), (200, 70), comp(l10, "UI_Level10Info"), "ClosePopup")], oid=l10, window_size=(420, 360))
    rate_id = nid()
    rt = comp(rate_id, "UI_RateUs")
    rate = popup("RateUs", "UI_RateUs", "ENJOYING IT?", [], [
        button("Rate", "RATE", (0, 30), (240, 64), rt, "Rate", "#2EB872"),
        button("Later", "LATER", (0, -50), (240, 56), rt, "Later"),
        button("Never", "NEVER", (0, -120), (240, 56), rt, "Never", "#5A6478")], oid=rate_id, window_size=(420, 420))
    dormant = []
    for name in ("PreLevelPopup", "BoosterUnlocked", "BoosterShop"):
        pid = nid()
        dormant.append(popup(name, "UI_Popup", name.upper(), [], [
            button("Close", "CLOSE", (0, -150), (200, 64), comp(pid, "UI_Popup"), "ClosePopup", "#5A6478")], oid=pid))
    popups = [settings, revive, ended, level10, quit_popup, rate, pause_popup] + dormant
    blocker, loading, loading_view, alert = nid(), nid(), nid(), nid()
    canvas_children = [menu, game, skins, levels] + popups + [
        obj("Alert", [full(), image("#000000A8", None)], [obj("Window", [rect(size=(420, 300)), image("#242B3D")])], oid=alert, active=False),
        obj("InteractionBlocker", [full(), {"type": "EmptyGraphic", "fields": {"raycastTarget": True}}], oid=blocker, active=False),
        obj("Loading", [rect((0.5, 0), (0.5, 0), (0, 60), (300, 40)), text("...", 24)], oid=loading, active=False),
        obj("LoadingView", [full(), image("#121726", None)], [label("Label", "LOADING", (0, 0), (400, 60), 36)], oid=loading_view, active=False),
    ]
    canvas = obj("Canvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960]}},
        {"type": "CanvasController", "fields": {
            "panels": [{"ref": menu_id}, {"ref": game_id}, {"ref": skins_id}, {"ref": levels_id}],
            "popups": [{"ref": p["id"]} for p in popups],
            "alert": {"ref": alert}, "interactionBlocker": {"ref": blocker}, "loading": {"ref": loading},
            "loadingView": {"ref": loading_view}}},
    ], canvas_children, oid=CANVAS)
    camera = {"id": 3, "name": "Main Camera", "tag": "MainCamera",
              "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 10,
                                                            "backgroundColor": "#0E1220", "clearFlags": "SolidColor"}}]}
    return {"objects": [
        {"id": 1, "name": "Hub", "components": [{"type": "MainAll"}]},
        camera,
        {"id": MANAGER, "name": "PelodGameManager", "components": [{"type": "PelodGameManager"}]},
        {"id": 4, "name": "PeloduSoundManager", "components": [{"type": "PeloduSoundManager"}]},
        {"id": 5, "name": "ObjectPool", "components": [{"type": "ObjectPool"}]},
        canvas,
    ]}


def write(path, doc):
    full_path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full_path), exist_ok=True)
    with open(full_path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def templates():
    player_layer = 10
    write("templates/blocklight/GameLevel.json", {"objects": [
        {"id": 1, "name": "GameLevel", "components": [{"type": "GameLevel", "fields": {"playerStart": {"ref": 2}}}],
         "children": [{"id": 2, "name": "PlayerStart"}]}]})
    write("templates/blocklight/Block.json", {"objects": [
        {"id": 1, "name": "Block", "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "gravityScale": 0, "mass": 5, "drag": 1.5,
                                               "angularDrag": 3}},
            {"type": "BlockController"}]}]})
    write("templates/blocklight/Wall.json", {"objects": [
        {"id": 1, "name": "Wall", "components": [{"type": "BoxCollider2D"}, {"type": "Wall"}]}]})
    write("templates/blocklight/StarDummy.json", {"objects": [{"id": 1, "name": "StarDummy"}]})
    write("templates/blocklight/Star.json", {"objects": [
        {"id": 1, "name": "Star", "components": [
            {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 0.7}},
            {"type": "SpriteRenderer", "fields": {"sprite": "blocklight/star", "sortingOrder": 4}},
            {"type": "CollectibleController", "fields": {"effect": 5}}]}]})
    write("templates/blocklight/ReviveZone.json", {"objects": [
        {"id": 1, "name": "ReviveZone", "components": [
            {"type": "PolygonCollider2D", "fields": {"isTrigger": True, "points": [[-2, -2], [2, -2], [2, 2], [-2, 2]]}},
            {"type": "ReviveZone", "fields": {"safeSpot": {"ref": 2}, "safeBox": {"ref": 3}}}],
         "children": [{"id": 2, "name": "SafeSpot",
                       "children": [{"id": 3, "name": "SafeBox", "active": False,
                                     "transform": {"position": [0, 1.4, 0]},
                                     "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 0.5]}},
                                                    {"type": "SpriteRenderer", "fields": {"sprite": "blocklight/safe_box"}}]}]}]}]})
    write("templates/blocklight/PlayerDummy.json", {"objects": [
        {"id": 1, "name": "PlayerDummy", "layer": player_layer, "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "useFullKinematicContacts": True}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.5}},
            {"type": "PlayerDummy"}]}]})
    for name, grow in (("PeloduFX", 1.6), ("CelebrationFX", 3)):
        write("templates/blocklight/%s.json" % name, {"objects": [
            {"id": 1, "name": name, "components": [{"type": "PooledEffect", "fields": {"grow": grow}}]}]})
    write("templates/SkinModels/Pelodu.json", {"objects": [
        {"id": 1, "name": "Player", "layer": player_layer, "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 3.75,
                                               "collisionDetectionMode": "Continuous", "constraints": "FreezeRotation"}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.5, "sharedMaterial": {"friction": 0, "bounciness": 0}}},
            {"type": "PelodPlayerController", "fields": {
                "camFocus": {"ref": 6, "component": "CameraFocus"}, "figure": {"ref": 2}, "portal": {"ref": 4},
                "jumpMaxText": {"ref": 5}, "litArea": {"ref": 7}}}],
         "children": [
             {"id": 2, "name": "Figure", "layer": player_layer, "active": False,
              "components": [{"type": "SpriteRenderer", "fields": {"sprite": "blocklight/player", "sortingOrder": 10}}],
              "children": [
                  {"id": 8, "name": "EyeL", "transform": {"position": [-0.16, 0.1, 0]},
                   "components": [{"type": "SpriteRenderer", "fields": {"sprite": "blocklight/eye", "sortingOrder": 11, "color": "#1B1F2A"}}]},
                  {"id": 9, "name": "EyeR", "transform": {"position": [0.16, 0.1, 0]},
                   "components": [{"type": "SpriteRenderer", "fields": {"sprite": "blocklight/eye", "sortingOrder": 11, "color": "#1B1F2A"}}]}]},
             {"id": 4, "name": "Portal", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "blocklight/portal", "sortingOrder": 9}}]},
             {"id": 5, "name": "JumpMax", "active": False,
              "components": [{"type": "TextMesh", "fields": {"text": "!", "fontSize": 64, "characterSize": 0.06,
                                                             "anchor": "MiddleCenter", "color": "#FF7A85", "sortingOrder": 12}}]},
             {"id": 6, "name": "CameraFocus", "components": [{"type": "CameraFocus"}]},
             {"id": 7, "name": "LitArea", "layer": player_layer, "active": False,
              "components": [{"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 2}},
                             {"type": "PlayerLitArea"}]}]}]})


if __name__ == "__main__":
    write("scenes/PreloaderScene.json", scene())
    templates()
