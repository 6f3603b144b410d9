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
                      {"type": type_, "fields": {"label": comp(lab, "Text")} if type_ not in ("DebugUnlockAllLevels", "DebugOpenAlert") else {}}],
               [obj("Label", [full(), text(name, 16)], oid=lab)], oid=oid)


def debug_menu():
    return obj("DebugTools", [full(), {"type": "DebugTools"}], [
        debug_toggle("Boosters", "DebugToggleBoosters", "Toggle", -40),
        debug_toggle("SkinUnlock", "DebugToggleSkinLock", "Toggle", -90),
        debug_toggle("Unlock all levels", "DebugUnlockAllLevels", "UnlockAllLevels", -140),
        debug_toggle("Alert", "DebugOpenAlert", "Open", -190),
        self_bound_switch("NativeCampaign", "DebugToggleNativeCampaign", -240),
        self_bound_switch("LevelsMode", "DebugToggleLevelsMode", -290),
        self_bound_switch("Add boosters", "DebugAddBoosters", -340),
        tuning_panel(),
    ])


def self_bound_switch(name, type_, y):
    # binds its own button's click and finds the text under it
    return obj(name, [rect((0, 1), (0, 1), (110, y), (200, 44)), image("#7A3FD9"), {"type": "Button"}, {"type": type_}],
               [obj("Label", [full(), text(name, 16)])])


def tuning_panel():
    """The jump and camera values of the player record; a button shows and hides it."""
    mid, panel = nid(), nid()
    fields, toggles, rows = {}, {}, []
    y = -20
    for key, caption in [("orthoMin", "Ortho min"), ("orthoMax", "Ortho max"), ("orthoZoomSpeed", "Zoom speed"),
                         ("orthoZoomChangeSpeed", "Zoom change speed"), ("followDampeningX", "Damping X"),
                         ("followDampeningY", "Damping Y")]:
        t, f = nid(), nid()
        rows.append(obj(key, [rect((0, 1), (1, 1), (0, y), (-20, 34), (0.5, 1)), image("#FFFFFF"),
                              {"type": "InputField", "fields": {"textComponent": comp(t, "Text")}}],
                        [obj("Text", [rect((0.55, 0), (1, 1), (0, 0), (0, 0)), text("", 16, "#1D3557", False)], oid=t),
                         obj("Caption", [rect((0, 0), (0.55, 1), (0, 0), (0, 0)), text(caption, 14, "#1D3557", False)])],
                        oid=f))
        fields[key] = comp(f, "InputField")
        y -= 42
    for key, caption in [("toggleAutoZoomToFit", "Auto zoom"), ("linearJumping", "Straight jumps"),
                         ("playerCenterJumping", "Side from player"), ("jumpThroughWalls", "Through walls")]:
        check, tg = nid(), nid()
        rows.append(obj(key, [rect((0, 1), (1, 1), (0, y), (-20, 34), (0.5, 1)), image("#FFFFFF"),
                              {"type": "Toggle", "fields": {"graphic": comp(check, "Image")}}],
                        [obj("Check", [rect((0, 0.5), (0, 0.5), (20, 0), (22, 22)), image("#7A3FD9", None)], oid=check),
                         obj("Caption", [rect((0, 0), (1, 1), (20, 0), (-40, 0)), text(caption, 14, "#1D3557", False)])],
                        oid=tg))
        toggles[key] = comp(tg, "Toggle")
        y -= 42
    show = nid()
    menu = {"type": "DebugMenu", "fields": dict(fields, **toggles, toggleDebug=comp(show, "Button"), gos=[{"ref": panel}])}
    return obj("Tuning", [rect((1, 1), (1, 1), (-140, -20), (260, 44), (0.5, 1)), menu], [
        obj("ShowHide", [full(), image("#7A3FD9"), {"type": "Button"}], [obj("Label", [full(), text("Tuning", 16)])],
            oid=show),
        obj("Panel", [rect((0, 0), (1, 0), (0, -6), (0, -y), (0.5, 1)), image("#E8E0F8")], rows, oid=panel),
    ], oid=mid)


def skins_panel(skins_id):
    """The skins screen: a grid of cells built from the skins list, the
    progress of unlocked skins, and the information popup of a locked skin."""
    cell, promoted, parent, info, prog, prog_text, fill = nid(), nid(), nid(), nid(), nid(), nid(), nid()

    def cell_template(oid, name, colour, badge):
        bg, icon, tap, lock = nid(), nid(), nid(), nid()
        kids = [obj("Icon", [rect(pos=(0, 8), size=(96, 96)), image("#FFFFFF", "blocklight/skins/pelodu_icon", False, "Simple")], oid=icon),
                obj("TapToPlay", [rect(pos=(0, -58), size=(130, 26)), text("TAP TO PLAY", 15, "#FFD54A")], oid=tap, active=False),
                obj("Lock", [rect(pos=(40, 40), size=(34, 34)), image("#000000B0", "blocklight/panel", False)],
                    [obj("Label", [full(), text("L", 18, "#C8D0E0")])], oid=lock)]
        if badge:
            kids.append(obj("Badge", [rect(pos=(0, 62), size=(120, 24)), text(badge, 14, "#FF9F45")]))
        return obj(name, [rect((0.5, 1), (0.5, 1), (0, -80), (140, 150)), image(colour, "blocklight/panel", True, "Sliced"),
                          {"type": "Button", "fields": {"onClick": [{"target": comp(oid, "SkinView"), "method": "OnClick"}]}},
                          {"type": "blocklight.ButtonClick"},
                          {"type": "SkinView", "fields": {"bg": comp(oid, "Image"), "icon": comp(icon, "Image"),
                                                           "tapToPlay": {"ref": tap}, "lockIcon": {"ref": lock}}}],
                   kids, oid=oid, active=False)

    icon_i, desc_i = nid(), nid()
    info_popup = obj("SkinInfoView", [full(), image("#000000A8", None), {"type": "SkinInfoView", "fields": {
        "icon": comp(icon_i, "Image"), "description": comp(desc_i, "Text")}}], [
        obj("Window", [rect(size=(420, 420)), image("#242B3D")], [
            label("Title", "LOCKED SKIN", (0, 150), (400, 60), 32),
            obj("Icon", [rect(pos=(0, 40), size=(140, 140)), image("#FFFFFF", "blocklight/skins/pelodu_icon_on", False, "Simple")], oid=icon_i),
            obj("Description", [rect(pos=(0, -70), size=(380, 50)), text("", 22, "#C8D0E0", False)], oid=desc_i),
            label("Condition", "Not unlocked yet", (0, -110), (380, 40), 18, "#8A93A8", bold=False),
            button("Close", "CLOSE", (0, -165), (200, 56), comp(info, "SkinInfoView"), "ClosePopup", "#5A6478")])],
        oid=info, active=False)
    return obj("Skins", [full(), image("#121726", None), {"type": "UI_Skins"},
                         {"type": "SkinsManager", "fields": {
                             "viewTemplate": comp(cell, "SkinView"), "promotedViewTemplate": comp(promoted, "SkinView"),
                             "viewParent": comp(parent, "Transform"), "skinInfoView": comp(info, "SkinInfoView"),
                             "progressDisplay": comp(prog, "ProgressUIDisplay"), "promotedSkinIndex": 10,
                             "columns": 3, "cellStep": [150, 160]}}], [
        label("Title", "SKINS", (0, -60), (400, 70), 44, anchor=(0.5, 1)),
        obj("Progress", [rect((0.5, 1), (0.5, 1), (0, -115), (260, 36)),
                         {"type": "ProgressUIDisplay", "fields": {"uiText": comp(prog_text, "Text"), "fillImage": comp(fill, "Image")}}], [
            obj("Back", [full(), image("#2A3042", "blocklight/panel", False)]),
            obj("Fill", [full(), {"type": "Image", "fields": {"color": "#3F7FD9", "raycastTarget": False, "type": "Filled"}}], oid=fill),
            obj("Text", [full(), text("0/0", 22)], oid=prog_text)], oid=prog),
        obj("Grid", [rect((0.5, 1), (0.5, 1), (0, -150), (460, 700), (0.5, 1))],
            [cell_template(cell, "SkinCell", "#FFFFFF", None), cell_template(promoted, "PromotedSkinCell", "#FFD54A", "NEW LOOK")], oid=parent),
        button("BackButton", "BACK", (0, 60), (240, 70), comp(skins_id, "UI_Skins"), "GoBack", anchor=(0.5, 0)),
        info_popup,
    ], oid=skins_id, active=False)


ALERT = 60


def generic_alert():
    t, b, b1, b2, b3, close, fade, t1, t2, t3 = (nid() for _ in range(10))
    me = comp(ALERT, "UI_GenericAlert")

    def abutton(oid, label_id, pos, colour):
        return obj("Button%d" % oid, [rect(pos=pos, size=(300, 60)), image(colour),
                                      {"type": "Button", "fields": {}}, {"type": "blocklight.ButtonClick"}],
                   [obj("Label", [full(), text("", 24)], oid=label_id)], oid=oid)
    window = obj("Window", [rect(size=(420, 440)), image("#242B3D")], [
        obj("Title", [rect(pos=(0, 170), size=(380, 50)), text("", 30)], oid=t),
        obj("Body", [rect(pos=(0, 90), size=(380, 90)), text("", 22, "#C8D0E0", False)], oid=b),
        abutton(b1, t1, (0, 0), "#2EB872"), abutton(b2, t2, (0, -75), "#3F7FD9"), abutton(b3, t3, (0, -150), "#5A6478"),
        obj("Close", [rect(pos=(180, 190), size=(50, 50)), image("#5A6478"), {"type": "Button", "fields": {}}],
            [obj("Label", [full(), text("X", 22)])], oid=close)])
    return obj("Alert", [full(), image("#000000A8", None), {"type": "Button", "fields": {}},
                         {"type": "UI_GenericAlert", "fields": {
                             "title": comp(t, "Text"), "body": comp(b, "Text"), "btn1": comp(b1, "Button"),
                             "btn2": comp(b2, "Button"), "btn3": comp(b3, "Button"), "closeBtn": comp(close, "Button"),
                             "fadeBtn": comp(ALERT, "Button"), "btn1Text": comp(t1, "Text"), "btn2Text": comp(t2, "Text"),
                             "btn3Text": comp(t3, "Text")}}], [window], oid=ALERT, active=False)


BOOSTERS = [("MagicHat", 0, "HAT"), ("SpringShoes", 1, "SHOES"), ("MetalBoots", 2, "BOOTS")]


def booster_popups():
    """The dormant booster screens, as they show with the booster switch on."""
    pre, unl, shop = nid(), nid(), nid()
    pp = comp(pre, "UI_PreLevelPopup")
    # pre-level: level number with previous and next, progress or stars, the three booster buttons
    nxt, prv, pbar, sbar, pdisp, ptext, pfill, newl, num = (nid() for _ in range(9))
    star_ids = [nid() for _ in range(3)]
    buttons, button_ids = [], []
    for i, (name, kind, short) in enumerate(BOOSTERS):
        bid, charges, frame, icon, status = nid(), nid(), nid(), nid(), nid()
        button_ids.append(bid)
        buttons.append(obj(name, [rect(pos=(-130 + 130 * i, -90), size=(110, 110)), image("#3D4560"),
                                  {"type": "Button", "fields": {"onClick": [{"target": comp(bid, "UI_BoosterButton"), "method": "OnButtonSelected"}]}},
                                  {"type": "blocklight.ButtonClick"},
                                  {"type": "UI_BoosterButton", "fields": {
                                      "boosterType": kind, "boosterCharges": comp(charges, "Text"),
                                      "boosterFrame": comp(bid, "Image"), "boosterIcon": comp(icon, "Image"),
                                      "statusIcon": comp(status, "Image")}}], [
            obj("Icon", [rect(pos=(0, 8), size=(70, 70)), image("#FFFFFF", "blocklight/boosters/%s_small" % name, False, "Simple")], oid=icon),
            obj("Name", [rect(pos=(0, -42), size=(110, 22)), text(short, 14, "#C8D0E0")]),
            obj("Charges", [rect(pos=(40, 40), size=(34, 30)), text("0", 18, "#FFD54A")], oid=charges),
            obj("Status", [rect(pos=(40, 40), size=(34, 34)), image("#242B3D", "blocklight/panel", False)],
                [obj("Label", [full(), text("L", 16)])], oid=status)], oid=bid))
    locked = nid()
    pre_popup = popup("PreLevelPopup", "UI_PreLevelPopup", "", [], [
        obj("LevelNumber", [rect(pos=(0, 200), size=(300, 50)), text("LEVEL 1", 34)], oid=num),
        obj("Previous", [rect(pos=(-170, 200), size=(60, 60)), image("#3F7FD9"),
                         {"type": "Button", "fields": {"onClick": [{"target": pp, "method": "SelectLevel", "arg": -1}]}}],
            [obj("Label", [full(), text("<", 30)])], oid=prv),
        obj("Next", [rect(pos=(170, 200), size=(60, 60)), image("#3F7FD9"),
                     {"type": "Button", "fields": {"onClick": [{"target": pp, "method": "SelectLevel", "arg": 1}]}}],
            [obj("Label", [full(), text(">", 30)])], oid=nxt),
        obj("ProgressBar", [rect(pos=(0, 120), size=(300, 70))], [
            obj("NewLevel", [rect(pos=(0, 0), size=(300, 40)), text("NEW LEVEL!", 26, "#9FE8FF")], oid=newl),
            obj("Progress", [rect(pos=(0, 0), size=(260, 34)), {"type": "ProgressUIDisplay", "fields": {
                "uiText": comp(ptext, "Text"), "fillImage": comp(pfill, "Image"), "formatType": "Percentage"}}], [
                obj("Back", [full(), image("#2A3042", "blocklight/panel", False)]),
                obj("Fill", [full(), {"type": "Image", "fields": {"color": "#2EB872", "raycastTarget": False, "type": "Filled"}}], oid=pfill),
                obj("Text", [full(), text("0%", 20)], oid=ptext)], oid=pdisp, active=False)], oid=pbar),
        obj("StarsBar", [rect(pos=(0, 120), size=(300, 70))], [
            obj("Star%d" % i, [rect(pos=(-70 + 70 * i, 0), size=(56, 56)), image("#4C5266", "blocklight/star_ui", False, "Simple")], oid=star_ids[i])
            for i in range(3)], oid=sbar, active=False),
        label("BoostersTitle", "BOOSTERS", (0, 10), (300, 30), 20, "#8A93A8"),
        obj("Buttons", [rect(pos=(0, 0), size=(420, 140))], buttons),
        obj("LockedText", [rect(pos=(0, -170), size=(400, 30)), {"type": "UI_BoosterLockedText", "fields": {
            "unlockText": comp(locked, "Text"), "explanation": {"ref": locked}}}],
            [obj("Text", [full(), text("", 18, "#FF9F45", False)], oid=locked, active=False)]),
        button("Play", "PLAY", (0, -225), (260, 70), pp, "OnConfirmLevelStart", "#2EB872", font=30),
        button("Home", "HOME", (0, -300), (180, 50), pp, "OnBackSelected", "#5A6478", font=20),
        button("GetMore", "+", (190, -90), (44, 44), pp, "RequestGetMore", "#FF9F45", font=24),
    ], {"boosterButtons": [comp(b, "UI_BoosterButton") for b in button_ids],
        "selectLevelNext": comp(nxt, "Button"), "selectLevelPrevious": comp(prv, "Button"),
        "progressBar": {"ref": pbar}, "starsBar": {"ref": sbar}, "progressDisplay": comp(pdisp, "ProgressUIDisplay"),
        "newLevelText": comp(newl, "Text"), "levelNumberText": comp(num, "Text"),
        "stars": [comp(x, "Image") for x in star_ids]}, oid=pre, window_size=(460, 700))
    # booster unlocked
    up = comp(unl, "UI_BoosterUnlocked")
    name_t, desc_t, big, small, tryb, homeb = (nid() for _ in range(6))
    unl_popup = popup("BoosterUnlocked", "UI_BoosterUnlocked", "NEW BOOSTER!", [], [
        obj("Big", [rect(pos=(0, 90), size=(160, 160)), image("#FFFFFF", "blocklight/boosters/MagicHat_big", False, "Simple")], oid=big),
        obj("Small", [rect(pos=(120, 150), size=(50, 50)), image("#FFFFFF", "blocklight/boosters/MagicHat_small", False, "Simple")], oid=small),
        obj("Name", [rect(pos=(0, -20), size=(380, 40)), text("", 28, "#FFD54A")], oid=name_t),
        obj("Description", [rect(pos=(0, -65), size=(380, 40)), text("", 20, "#C8D0E0", False)], oid=desc_t),
        obj("TryItNow", [rect(pos=(0, -140), size=(260, 70)), image("#2EB872"),
                         {"type": "Button", "fields": {"onClick": [{"target": up, "method": "OnTryItNowSelected"}]}}],
            [obj("Label", [full(), text("TRY IT NOW", 28)])], oid=tryb),
        obj("BackHome", [rect(pos=(0, -215), size=(180, 50)), image("#5A6478"),
                         {"type": "Button", "fields": {"onClick": [{"target": up, "method": "OnBackSelected"}]}}],
            [obj("Label", [full(), text("LATER", 20)])], oid=homeb)],
        {"boosterNameText": comp(name_t, "Text"), "boosterDescription": comp(desc_t, "Text"),
         "boosterImage": comp(big, "Image"), "boosterSmallIcon": comp(small, "Image"),
         "tryItNowButton": comp(tryb, "Button"), "backHomeButton": comp(homeb, "Button")}, oid=unl, window_size=(440, 560))
    # the shop: a try button per booster (a charge at the tap) and the way back
    sp = comp(shop, "UI_BoosterShopPopup")
    view, content = nid(), nid()
    rows = []
    for i, (name, kind, short) in enumerate(BOOSTERS):
        tid = nid()
        rows.append(obj(name, [rect((0.5, 1), (0.5, 1), (0, -60 - 110 * i), (380, 96)), image("#30384F")], [
            obj("Icon", [rect(pos=(-140, 0), size=(70, 70)), image("#FFFFFF", "blocklight/boosters/%s_small" % name, False, "Simple")]),
            obj("Name", [rect(pos=(-20, 18), size=(180, 30)), text(short, 22)]),
            obj("Try", [rect(pos=(110, 0), size=(130, 56)), image("#2EB872"),
                        {"type": "Button", "fields": {"onClick": [{"target": comp(tid, "UI_BoosterTryButton"), "method": "OnRvAttempted"}]}},
                        {"type": "UI_BoosterTryButton", "fields": {"boosterType": kind}}],
                [obj("Label", [full(), text("+1 FREE", 18)])], oid=tid)]))
    shop_popup = popup("BoosterShop", "UI_BoosterShopPopup", "BOOSTER SHOP", [], [
        obj("Scroll", [rect(pos=(0, 10), size=(400, 360)), {"type": "RectMask2D"},
                       {"type": "ScrollRect", "fields": {"content": comp(content, "RectTransform"), "viewport": comp(view, "RectTransform"),
                                                         "horizontal": False, "vertical": True}}],
            [obj("Content", [rect((0, 1), (1, 1), (0, 0), (0, 360), (0.5, 1))], rows, oid=content)], oid=view),
        button("Back", "BACK", (0, -220), (220, 60), sp, "OnBackButton", "#5A6478")],
        {"scrollRect": comp(view, "ScrollRect")}, oid=shop, window_size=(440, 560))
    return [pre_popup, unl_popup, shop_popup]


def booster_sprites():
    shapes = {"MagicHat": {"shape": "triangle"},
              "SpringShoes": {"shape": "polygon", "points": [[4, 10], [60, 10], [60, 26], [36, 30], [28, 54], [4, 54]]},
              "MetalBoots": {"shape": "roundedRectangle", "cornerRadius": 8}}
    colours = {"MagicHat": "#C39BFF", "SpringShoes": "#76E59A", "MetalBoots": "#B8C0D8"}
    for name, shape in shapes.items():
        write_sprite("blocklight/boosters/%s_small" % name, shape, 64, colours[name], "#242B3D", 3, 100)
        write_sprite("blocklight/boosters/%s_big" % name, shape, 128, colours[name], "#FFFFFF", 6, 100)
        write_sprite("blocklight/boosters/%s_offer" % name, shape, 96, colours[name], "#FFD54A", 5, 100)


def scene():
    menu_id, game_id, skins_id, levels_id = nid(), nid(), nid(), nid()
    shop_btn, shop_holder, level_label, menu_title = nid(), nid(), nid(), nid()
    hub = {"ref": 1, "component": "MainAll"}
    menu = obj("Menu", [full(), image("#121726", None), {"type": "UI_Menu", "fields": {"levelText": comp(level_label, "Text")}}], [
        obj("Title", [rect(pos=(0, 250), size=(500, 80)), text("PELODRING", 56, "#9FE8FF"),
                      {"type": "SqueezeForIphoneX", "fields": {"scaleValue": [0.9, 0.9]}}], oid=menu_title),
        label("Subtitle", "light every block", (0, 195), (500, 40), 24, "#8A93A8", bold=False),
        obj("LevelLabel", [rect(pos=(0, 110), size=(300, 50)), text("Lvl: 1", 30, "#FFD54A")], oid=level_label),
        button("Play", "PLAY", (0, 20), (280, 90), comp(menu_id, "UI_Menu"), "StartSelectedLevel", "#2EB872", font=36),
        button("Levels", "LEVELS", (0, -90), (280, 70), comp(menu_id, "UI_Menu"), "OpenLevels"),
        button("Skins", "SKINS", (0, -175), (280, 70), comp(menu_id, "UI_Menu"), "OpenSkins"),
        button("SettingsButton", "SETTINGS", (0, -260), (280, 70), comp(menu_id, "UI_Menu"), "OpenSettings", "#5A6478"),
        button("Back", "HUB", (0, -380), (200, 60), hub, "BackMM", "#8A4F7D"),
        obj("ShopHolder", [rect(pos=(200, 20), size=(80, 80)), {"type": "ShopHolder", "fields": {"boosterShopButton": {"ref": shop_btn}}}], [
            obj("ShopButton", [full(), image("#FF9F45"),
                               {"type": "Button", "fields": {"onClick": [{"target": comp(shop_holder, "ShopHolder"), "method": "OpenBoosterShop"}]}}],
                [obj("Label", [full(), text("SHOP", 18)])], oid=shop_btn, active=False)], oid=shop_holder),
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
                          {"type": "TextDataDisplayer", "fields": {"values": ["Game_CurrentLevel"], "formattingText": "LEVEL {0}",
                                                                    "localizerId": "Game_CurrenLevel"}},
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

    skins = skins_panel(skins_id)

    tmpl, content, el_button, el_number = nid(), nid(), nid(), nid()
    star_imgs = []
    stars = []
    for i in range(3):
        sid = nid()
        star_imgs.append(comp(sid, "Image"))
        stars.append(obj("Star%d" % i, [rect(pos=(-40 + 40 * i, -40), size=(34, 34)), image("#4C5266", "blocklight/star_ui", False, "Simple")], oid=sid))
    lock = nid()
    levels_target = comp(levels_id, "UI_Levels")
    element = obj("LevelElement", [rect((0.5, 1), (0.5, 1), (0, -100), (200, 160)), {"type": "UI_LevelElement", "fields": {
        "button": comp(el_button, "Button"), "text": comp(el_number, "Text"), "lockObject": {"ref": lock}, "stars": star_imgs}}], [
        obj("Button", [full(), image("#3F7FD9"), {"type": "Button", "fields": {}}],
            [obj("Number", [rect(pos=(0, 20), size=(180, 70)), text("1", 44)], oid=el_number)] + stars, oid=el_button),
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
    new_skin, offer, offer_icon, offer_name, offer_desc = nid(), nid(), nid(), nid(), nid()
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
        obj("NewSkin", [rect(pos=(170, 200), size=(70, 70)), image("#FFFFFF", "blocklight/skins/pelodu_circle", False, "Simple"),
                        {"type": "SkinUnlockedButton", "fields": {"icon": comp(new_skin, "Image")}},
                        {"type": "Button", "fields": {"onClick": [{"target": ge, "method": "OpenSkinsMenu"}]}}],
            oid=new_skin, active=False),
        obj("BoosterOffer", [rect(pos=(0, 40), size=(400, 70)), image("#30384F"),
                             {"type": "UI_BoosterRVOffer", "fields": {"isRandomBooster": True, "boosterIcon": comp(offer_icon, "Image"),
                                                                      "boosterName": comp(offer_name, "Text"),
                                                                      "boosterDescription": comp(offer_desc, "Text")}}], [
            obj("Icon", [rect(pos=(-160, 0), size=(56, 56)), image("#FFFFFF", "blocklight/boosters/MagicHat_offer", False, "Simple")], oid=offer_icon),
            obj("Name", [rect(pos=(-30, 14), size=(200, 28)), text("", 20)], oid=offer_name),
            obj("Description", [rect(pos=(-30, -14), size=(200, 24)), text("", 14, "#C8D0E0", False)], oid=offer_desc),
            obj("Take", [rect(pos=(140, 0), size=(100, 50)), image("#2EB872"),
                         {"type": "Button", "fields": {"onClick": [{"target": comp(offer, "UI_BoosterRVOffer"), "method": "OnRvAttempted"}]}}],
                [obj("Label", [full(), text("+1", 22)])])], oid=offer, active=False),
    ], {"newSkinsButton": comp(new_skin, "SkinUnlockedButton"), "boosterOfferButton": comp(offer, "UI_BoosterRVOffer"),"title": comp(title_id, "Text"), "wonElements": [{"ref": won_el}], "lostElements": [{"ref": lost_el}],
        "lastLevelWinPanel": {"ref": last_win}, "anyLevelWinPanel": {"ref": any_win}, "progressText": comp(prog_t, "Text"),
        "pointsText": comp(pts, "Text"), "starsFilled": [{"ref": s} for s in star_objs]}, oid=ended_id, window_size=(460, 620))
    pp = comp(pause_id, "UI_Pause")
    pause_popup = popup("Pause", "UI_Pause", "PAUSED", [], [
        button("Resume", "RESUME", (0, 80), (280, 80), pp, "OnClickResume", "#2EB872", font=32),
        button("Replay", "REPLAY", (0, -20), (280, 70), pp, "OnClickReplay"),
        button("Home", "HOME", (0, -110), (280, 70), pp, "OnClickHome", "#5A6478"),
        obj("LevelNo", [rect(pos=(0, 160), size=(300, 36)), text("Lvl: 1", 22, "#FFD54A"), {"type": "LevelNoTxt"}]),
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
    popups = [settings, revive, ended, level10, quit_popup, rate, pause_popup] + booster_popups()
    blocker, loading, loading_view = nid(), nid(), nid()
    canvas_children = [menu, game, skins, levels] + popups + [
        generic_alert(),
        obj("InteractionBlocker", [full(), {"type": "EmptyGraphic", "fields": {"raycastTarget": True}}], oid=blocker, active=False),
        obj("Loading", [rect((0.5, 0), (0.5, 0), (0, 60), (300, 40)), text("...", 24)], oid=loading, active=False),
        obj("LoadingView", [full(), image("#121726", None)], [label("Label", "LOADING", (0, 0), (400, 60), 36)], oid=loading_view, active=False),
    ]
    canvas = obj("Canvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960]}},
        # The canvas is enabled once: the menu keeps inside a notch's safe area.
        {"type": "IphoneXSupport", "fields": {"hudParents": [comp(menu_id, "RectTransform")],
                                              "squeezeItems": [comp(menu_title, "SqueezeForIphoneX")]}},
        {"type": "CanvasController", "fields": {
            "panels": [{"ref": menu_id}, {"ref": game_id}, {"ref": skins_id}, {"ref": levels_id}],
            "popups": [{"ref": p["id"]} for p in popups],
            "alert": {"ref": ALERT}, "interactionBlocker": {"ref": blocker}, "loading": {"ref": loading},
            "loadingView": {"ref": loading_view}}},
    ], canvas_children, oid=CANVAS)
    camera = {"id": 3, "name": "Main Camera", "tag": "MainCamera",
              "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 10,
                                                            "backgroundColor": "#0E1220", "clearFlags": "SolidColor"}},
                             {"type": "CameraBrain"}],
              # a faint pattern behind the level, sized to the view every frame
              "children": [{"id": 9, "name": "Background", "transform": {"position": [0, 0, 15]},
                            "components": [{"type": "SpriteRenderer", "fields": {
                                "sprite": "blocklight/bg_tile", "drawMode": "Tiled", "sortingOrder": -100}},
                                {"type": "BGScaler"}]}]}
    # The second framing driver, switched off: CameraFocus frames the levels.
    rig = {"id": 6, "name": "CinemachineController", "components": [
        {"type": "CinemachineController", "fields": {"ISENABLED": False, "targetGroup": {"ref": 8, "component": "TargetGroup"}}},
        {"type": "VirtualCamera", "enabled": False, "fields": {"priority": 10, "lens": {"orthographicSize": 12},
                                                               "body": {"cameraDistance": 10}}}],
           "children": [{"id": 8, "name": "TargetGroup", "components": [{"type": "TargetGroup"}]}]}
    return {"objects": [
        {"id": 1, "name": "Hub", "components": [{"type": "MainAll"}]},
        camera,
        {"id": MANAGER, "name": "PelodGameManager", "components": [{"type": "PelodGameManager"}]},
        {"id": 5, "name": "ObjectPool", "components": [{"type": "ObjectPool"}]},
        rig,
        canvas,
    ]}


def check_ids(doc):
    seen = set()

    def walk(o):
        assert o["id"] not in seen, "object id %d used twice" % o["id"]
        seen.add(o["id"])
        for c in o.get("children", []):
            walk(c)
    for o in doc["objects"]:
        walk(o)


def write(path, doc):
    if "objects" in doc:
        check_ids(doc)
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
    def particles(life, size, colour="#FFFFFF", count=200, speed=0):
        return {"type": "ParticleSystem", "fields": {
            "duration": 0.05, "loop": False, "playOnAwake": False, "emissionRate": 0, "startLifetime": life,
            "startSpeed": speed, "startSize": size, "startColor": colour, "maxParticles": count, "sortingOrder": 6}}
    # the burst of a lit block: sparks, a few long trails, one soft glow
    write("templates/blocklight/PeloduFX.json", {"objects": [
        {"id": 1, "name": "PeloduFX", "components": [particles(0.6, 0.34), {"type": "PeloduFX", "fields": {
            "glow": {"ref": 2, "component": "ParticleSystem"}, "trail": {"ref": 3, "component": "ParticleSystem"}}}],
         "children": [{"id": 2, "name": "Glow", "components": [particles(0.35, 3.5, "#FFFFFF60", 4)]},
                      {"id": 3, "name": "Trail", "components": [particles(0.9, 0.2, "#FFFFFFE0", 60)]}]}]})
    write("templates/blocklight/CelebrationFX.json", {"objects": [
        {"id": 1, "name": "CelebrationFX", "components": [particles(1.2, 0.3, "#FFE08A"), {"type": "CelebrationFX", "fields": {
            "trail": {"ref": 2, "component": "ParticleSystem"}}}],
         "children": [{"id": 2, "name": "Trail", "components": [particles(1.6, 0.16, "#FFFFFF", 80)]}]}]})
    # the star pickup: a ring of gold sparks flying out
    star_ps = particles(0.5, 0.25, "#FFD54A", 40, 6)
    star_ps["fields"].update({"duration": 0.12, "emissionRate": 200, "shape": {"shapeType": "Circle", "radius": 0.3}})
    write("templates/blocklight/StarPickupFX.json", {"objects": [
        {"id": 1, "name": "StarPickupFX", "components": [star_ps, {"type": "ParticleFXBasic"}]}]})
    # the light wave: a trigger ring that grows over 0.6 s, then goes back to its pool
    write("templates/blocklight/LitArea.json", {"objects": [
        {"id": 1, "name": "LitArea", "layer": player_layer, "components": [
            {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 1}},
            {"type": "PlayerLitArea"},
            {"type": "SpriteRenderer", "fields": {"sprite": "blocklight/portal", "color": "#FFFFFF60", "sortingOrder": 7}},
            {"type": "Animator", "fields": {"controller": "blocklight/LitArea"}},
            {"type": "LitArea", "fields": {"clipName": "LightWave"}}]}]})
    write("animations/blocklight/LitArea.json", {
        "name": "LitArea", "parameters": [],
        "clips": [{"name": "LightWave", "length": 0.6, "wrapMode": "once", "curves": [
            {"path": "", "type": "Transform", "property": "localScale.x", "keys": [[0, 0.2], [0.6, 6]]},
            {"path": "", "type": "Transform", "property": "localScale.y", "keys": [[0, 0.2], [0.6, 6]]}],
            "events": [{"time": 0.6, "function": "AnimationComplete"}]}],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [
            {"name": "Idle"}, {"name": "LightWave", "clip": "LightWave"}]}]})
    aura_ps = particles(0.8, 0.2, "#C39BFFA0", 40, 1.5)
    aura_ps["fields"].update({"loop": True, "playOnAwake": True, "emissionRate": 30, "duration": 1,
                              "shape": {"shapeType": "Circle", "radius": 3}})
    write("templates/blocklight/AuraParticles.json", {"objects": [
        {"id": 1, "name": "AuraParticles", "components": [aura_ps]}]})
    write("templates/blocklight/TutorialText.json", {"objects": [
        {"id": 1, "name": "TutorialText", "components": [
            {"type": "TextMesh", "fields": {"text": "", "fontSize": 48, "characterSize": 0.15, "anchor": "LowerCenter",
                                            "color": "#FFFFFF", "sortingOrder": 20}},
            {"type": "TutorialText", "fields": {"tutorialText": {"ref": 1, "component": "TextMesh"}}}]}]})


    sound_singletons()


# ---- sound: generated tones for the effects, the notes and the music ----

EFFECT_TONES = [
    # name, Hz, seconds
    ("Jump", 520, 0.08), ("JumpTwice", 660, 0.09), ("SpringShoes", 880, 0.1), ("CantJump", 140, 0.12),
    ("Land", 220, 0.06), ("MetalBoots", 300, 0.1), ("Death", 110, 0.35), ("MagicAura", 820, 0.15),
    ("Spawn", 740, 0.2), ("CollectStar", 1175, 0.15), ("PopupOpen", 600, 0.05), ("PopupClose", 450, 0.05),
    ("WinnerJingle", 990, 0.4), ("MenuClick", 700, 0.04),
]
NOTES = ["G3", "A3", "B3", "C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5", "E5", "G5"]
# our own progression, each chord rising through four notes
CHORDS = [("C", ["C4", "E4", "G4", "C5"]), ("Am", ["A3", "C4", "E4", "A4"]), ("G", ["G3", "B3", "D4", "G4"])]


def note_hz(note):
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[note[0]] + 12 * (int(note[1:]) - 4)
    return round(440 * 2 ** (steps / 12), 2)


def sound_singletons():
    clips = [{"clipName": n, "clip": {"name": n, "tone": hz, "length": sec}} for n, hz, sec in EFFECT_TONES]
    clips += [{"clipName": n, "clip": {"name": n, "tone": note_hz(n), "length": 0.18}, "volume": 0.6} for n in NOTES]
    # a 12-second drone: one chord of the arpeggio per 4 seconds
    music = [{"clipName": "BGMusic", "clip": {"name": "BGMusic", "tone": 130.81, "length": 12}, "volume": 0.3}]
    write("templates/Singletons/PeloduSoundManager.json", {"objects": [
        {"id": 1, "name": "PeloduSoundManager", "components": [
            {"type": "PeloduSoundManager", "fields": {"clipData": clips, "musicData": music}}]}]})
    write("templates/Singletons/ArpeggioPlayer.json", {"objects": [
        {"id": 1, "name": "ArpeggioPlayer", "components": [
            {"type": "ArpeggioPlayer", "fields": {"useChords": True,
                                                  "chords": [{"name": n, "notes": ns} for n, ns in CHORDS],
                                                  "notes": ["C4", "D4", "E4", "G4", "A4", "C5"]}}]}]})


# ---- skins: one data asset, one figure template and three icons each ----

SKINS = [
    # id, description, body sprite shape
    ("pelodu", "Pelodu, the first glow", {"shape": "circle"}),
    ("cubo", "Cubo keeps its corners", {"shape": "roundedRectangle", "cornerRadius": 10}),
    ("trion", "Trion points the way up", {"shape": "triangle"}),
    ("hexel", "Hexel, six sides of light", {"shape": "polygon", "points": [[16, 2], [48, 2], [63, 32], [48, 62], [16, 62], [1, 32]]}),
    ("pillo", "Pillo stretches tall", {"shape": "roundedRectangle", "cornerRadius": 20, "size": [48, 64]}),
    ("gemma", "Gemma, cut like a jewel", {"shape": "polygon", "points": [[32, 1], [63, 32], [32, 63], [1, 32]]}),
    ("ringo", "Ringo carries a hole", {"shape": "ring", "thickness": 16}),
    ("stello", "Stello shines in five points", {"shape": "polygon", "points": [[32, 63], [40, 40], [63, 40], [45, 25], [52, 1], [32, 15], [12, 1], [19, 25], [1, 40], [24, 40]]}),
    ("dropo", "Dropo fell from a cloud", {"shape": "polygon", "points": [[32, 63], [50, 36], [56, 20], [46, 5], [32, 1], [18, 5], [8, 20], [14, 36]]}),
    ("kite", "Kite rides the wind", {"shape": "polygon", "points": [[32, 63], [58, 38], [32, 1], [6, 38]]}),
    ("blokko", "Blokko, the heavy square", {"shape": "rectangle"}),
    ("ovo", "Ovo, round but wider", {"shape": "circle", "size": [64, 52]}),
]
ICON_COLOURS = ["#9FE8FF", "#FFD54A", "#FF7A85", "#76E59A", "#C39BFF", "#FF9F45",
                "#7AC8FF", "#FFE08A", "#FF8FC7", "#A8F0D0", "#B8C0D8", "#F5F5A0"]


def write_sprite(path, shape, size=64, fill="#FFFFFF", outline="#C8D0E0", width=3, ppu=64):
    d = {"size": [size, size], "fill": fill, "outline": outline, "outlineWidth": width, "pixelsPerUnit": ppu}
    d.update(shape)
    if "size" in shape:
        d["size"] = [int(v * size / 64) for v in shape["size"]]
    if "points" in shape:
        d["points"] = [[int(x * size / 64), int(y * size / 64)] for x, y in shape["points"]]
    if "thickness" in shape:
        d["thickness"] = int(shape["thickness"] * size / 64)
    full_path = os.path.join(ROOT, "sprites", path + ".json")
    os.makedirs(os.path.dirname(full_path), exist_ok=True)
    with open(full_path, "w") as f:
        json.dump(d, f)
        f.write("\n")


def figure_controller():
    """The figure's animator: stands, flies, braces before a landing, squashes
    on landing and spins on a jump made in the air."""
    def clip(name, length, curves, wrap="once"):
        return {"name": name, "length": length, "wrapMode": wrap, "curves": curves}

    def curve(path, prop, keys):
        return {"path": path, "type": "Transform", "property": prop, "keys": keys}

    legs_rest = [curve("LegL", "localPosition.y", [[0, -0.42]]), curve("LegR", "localPosition.y", [[0, -0.42]])]
    clips = [
        clip("Stand", 1.2, [curve("Body", "localScale.y", [[0, 1], [0.6, 1.05], [1.2, 1]]),
                             curve("Body", "localScale.x", [[0, 1], [0.6, 0.97], [1.2, 1]]),
                             curve("Body", "localEulerAngles.z", [[0, 0]])] + legs_rest, "loop"),
        clip("Land", 0.25, [curve("Body", "localScale.y", [[0, 0.7], [0.12, 1.08], [0.25, 1]]),
                             curve("Body", "localScale.x", [[0, 1.25], [0.12, 0.95], [0.25, 1]]),
                             curve("Body", "localEulerAngles.z", [[0, 0]])] + legs_rest),
        clip("Fly", 0.5, [curve("Body", "localScale.y", [[0, 1.08], [0.25, 1.12], [0.5, 1.08]]),
                           curve("Body", "localScale.x", [[0, 0.94], [0.5, 0.94]]),
                           curve("Body", "localEulerAngles.z", [[0, 0]]),
                           curve("LegL", "localPosition.y", [[0, -0.3], [0.25, -0.26], [0.5, -0.3]]),
                           curve("LegR", "localPosition.y", [[0, -0.26], [0.25, -0.3], [0.5, -0.26]])], "loop"),
        clip("Brace", 0.15, [curve("Body", "localScale.y", [[0, 1.08], [0.15, 0.92]]),
                              curve("Body", "localScale.x", [[0, 0.94], [0.15, 1.06]]),
                              curve("Body", "localEulerAngles.z", [[0, 0]]),
                              curve("LegL", "localPosition.y", [[0, -0.3], [0.15, -0.5]]),
                              curve("LegR", "localPosition.y", [[0, -0.26], [0.15, -0.5]])]),
        clip("Spin", 0.35, [curve("Body", "localEulerAngles.z", [[0, 0], [0.35, 360]]),
                             curve("Body", "localScale.y", [[0, 1], [0.35, 1]]),
                             curve("Body", "localScale.x", [[0, 1], [0.35, 1]])] + legs_rest),
        clip("Wall", 1.0, [curve("Body", "localScale.x", [[0, 0.9], [0.5, 0.95], [1.0, 0.9]]),
                            curve("Body", "localScale.y", [[0, 1.05]]),
                            curve("Body", "localEulerAngles.z", [[0, 0]])] + legs_rest, "loop"),
    ]

    def to(state, conds, duration=0.08, exit_time=None):
        t = {"to": state, "conditions": conds, "duration": duration, "hasExitTime": exit_time is not None}
        if exit_time is not None:
            t["exitTime"] = exit_time
        return t
    land = {"parameter": "Land", "mode": "if"}
    fly = {"parameter": "Land", "mode": "ifNot"}
    wall = {"parameter": "Standing on wall", "mode": "if"}
    return {
        "name": "Figure",
        "parameters": [{"name": "PlayerDir", "type": "float"}, {"name": "Brace", "type": "float", "default": 5},
                       {"name": "Blend", "type": "float"}, {"name": "LandForce", "type": "float"},
                       {"name": "LandForceSide", "type": "float"}, {"name": "Rotation", "type": "float"},
                       {"name": "Land", "type": "bool"}, {"name": "Standing on wall", "type": "bool"},
                       {"name": "DoubleJump", "type": "trigger"}],
        "clips": clips,
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Stand", "states": [
            {"name": "Stand", "clip": "Stand", "transitions": [to("Wall", [wall]), to("Fly", [fly])]},
            {"name": "Land", "clip": "Land", "transitions": [to("Fly", [fly]), to("Wall", [wall], 0.1, 1), to("Stand", [], 0.1, 1)]},
            {"name": "Wall", "clip": "Wall", "transitions": [to("Fly", [fly])]},
            {"name": "Fly", "clip": "Fly", "transitions": [to("Land", [land], 0), to("Brace", [{"parameter": "Brace", "mode": "less", "threshold": 1.2}])]},
            {"name": "Brace", "clip": "Brace", "transitions": [to("Land", [land], 0), to("Fly", [{"parameter": "Brace", "mode": "greater", "threshold": 1.6}])]},
            {"name": "Spin", "clip": "Spin", "transitions": [to("Land", [land], 0), to("Fly", [], 0.05, 1)]},
        ], "anyStateTransitions": [{"to": "Spin", "conditions": [{"parameter": "DoubleJump", "mode": "if"}], "duration": 0}]}],
    }


def skin_model(skin_id):
    """The player template of one skin: the body, the figure with its parts and
    animator, the portal, the max-jumps mark, the camera framing and the lit area."""
    player_layer = 10
    sr = lambda sprite, order, color=None: {"type": "SpriteRenderer", "fields": dict(
        {"sprite": sprite, "sortingOrder": order}, **({"color": color} if color else {}))}
    return {"objects": [
        {"id": 1, "name": "Player", "layer": player_layer, "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 3.75,
                                               "collisionDetectionMode": "Continuous", "constraints": "FreezeRotation"}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.5, "sharedMaterial": {"friction": 0, "bounciness": 0}}},
            {"type": "PelodPlayerController", "fields": {
                "camFocus": {"ref": 6, "component": "CameraFocus"}, "figure": {"ref": 2}, "portal": {"ref": 4},
                "jumpMaxText": {"ref": 5}, "litArea": {"ref": 7}}}],
         "children": [
             {"id": 2, "name": "Figure", "layer": player_layer, "active": False,
              "components": [{"type": "Animator", "fields": {"controller": "blocklight/Figure"}},
                             {"type": "AnimationController", "fields": {
                                 "anim": {"ref": 2, "component": "Animator"}, "rb2d": {"ref": 1, "component": "Rigidbody2D"},
                                 "comeonOrmund": 257, "rayDist": 0.25, "rotateSpeed": 360}}],
              "children": [
                  {"id": 10, "name": "Body", "components": [sr("blocklight/skins/%s_body" % skin_id, 10)],
                   "children": [
                       {"id": 8, "name": "EyeL", "transform": {"position": [-0.16, 0.1, 0]},
                        "components": [sr("blocklight/eye", 11, "#1B1F2A")]},
                       {"id": 9, "name": "EyeR", "transform": {"position": [0.16, 0.1, 0]},
                        "components": [sr("blocklight/eye", 11, "#1B1F2A")]}]},
                  {"id": 11, "name": "LegL", "transform": {"position": [-0.15, -0.42, 0]},
                   "components": [sr("blocklight/leg", 9)]},
                  {"id": 12, "name": "LegR", "transform": {"position": [0.15, -0.42, 0]},
                   "components": [sr("blocklight/leg", 9)]}]},
             {"id": 4, "name": "Portal", "components": [sr("blocklight/portal", 9)]},
             {"id": 5, "name": "JumpMax", "active": False,
              "components": [{"type": "TextMesh", "fields": {"text": "!", "fontSize": 64, "characterSize": 0.06,
                                                             "anchor": "MiddleCenter", "color": "#FF7A85", "sortingOrder": 12}}]},
             {"id": 6, "name": "CameraFocus", "components": [{"type": "CameraFocus"}]},
             {"id": 13, "name": "Trail", "components": [
                 {"type": "ParticleSystem", "fields": {"duration": 1, "loop": True, "playOnAwake": True, "emissionRate": 24,
                                                       "startLifetime": 0.5, "startSpeed": 0, "startSize": 0.16,
                                                       "startColor": "#FFFFFF80", "maxParticles": 24, "sortingOrder": 8,
                                                       "shape": {"shapeType": "Circle", "radius": 0.2}}},
                 {"type": "ParticleFollow", "fields": {"BlackHole": {"ref": 1, "component": "Rigidbody2D"},
                                                       "color": "#FFFFFF70", "offset": 0.35, "followSpeed": 4}}]},
             {"id": 7, "name": "LitArea", "layer": player_layer, "active": False,
              "components": [{"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 2}},
                             {"type": "PlayerLitArea"}]}]}]}


def skins():
    write_sprite("blocklight/leg", {"shape": "roundedRectangle", "cornerRadius": 6, "size": [14, 22]}, size=64,
                 outline="#C8D0E0", width=2, ppu=100)
    listed = []
    for i, (skin_id, description, shape) in enumerate(SKINS):
        colour = ICON_COLOURS[i % len(ICON_COLOURS)]
        write_sprite("blocklight/skins/%s_body" % skin_id, shape)
        write_sprite("blocklight/skins/%s_icon" % skin_id, shape, 96, colour, "#242B3D", 4, 100)
        write_sprite("blocklight/skins/%s_icon_on" % skin_id, shape, 96, colour, "#FFFFFF", 8, 100)
        write_sprite("blocklight/skins/%s_circle" % skin_id, {"shape": "circle"}, 96, colour, "#FFFFFF", 6, 100)
        model = skin_id.capitalize()
        write("templates/SkinModels/%s.json" % model, skin_model(skin_id))
        write("data/Skins/%s.json" % skin_id, {
            "id": skin_id, "description": description, "modelResourcePath": model,
            "icon": "blocklight/skins/%s_icon" % skin_id, "iconHighlighted": "blocklight/skins/%s_icon_on" % skin_id,
            "iconCircle": "blocklight/skins/%s_circle" % skin_id})
        listed.append("Skins/%s" % skin_id)
    write("data/Data/SkinsData.json", {"list": listed})
    write("animations/blocklight/Figure.json", figure_controller())


# ---- the tables of the game (data assets) ----

def aura_sprite():
    write_sprite("blocklight/aura", {"shape": "ring", "thickness": 10}, 256, "#C39BFF", "#C39BFF", 0, 32)


def background_sprite():
    full_path = os.path.join(ROOT, "sprites", "blocklight", "bg_tile.json")
    with open(full_path, "w") as f:
        json.dump({"shape": "glyph", "text": "+", "font": "DejaVuSans", "fontSize": 18, "size": [64, 64],
                   "fill": "#FFFFFF14", "pixelsPerUnit": 32}, f)
        f.write("\n")


def data_assets():
    background_sprite()
    aura_sprite()
    write("data/PelodGameSettings.json", {
        "block": {"lineThickness": 0.45},
        "ingame": {"tutorialDoubleJumpText": "Tap again while in the air!", "tutorialDoubleJumpFontSize": 5,
                   "tutorialDoubleJumpTextOffset": {"x": 1, "y": 2}}})
    write("data/TemplateAssets.json", {
        "gameLevelClean": "blocklight/GameLevel", "block": "blocklight/Block", "wall": "blocklight/Wall",
        "starDummy": "blocklight/StarDummy", "reviveZone": "blocklight/ReviveZone", "star": "blocklight/Star",
        "playerDummy": "blocklight/PlayerDummy", "peloduFX": "blocklight/PeloduFX",
        "celebrationFX": "blocklight/CelebrationFX", "starPickupFX": "blocklight/StarPickupFX",
        "tutorialText": "blocklight/TutorialText", "litArea": "blocklight/LitArea",
        "auraParticles": "blocklight/AuraParticles"})
    booster_sprites()
    sprites = {"colorSchemes": [{"name": "Neon", "colors": [
        [0.98, 0.36, 0.45, 1], [0.25, 0.78, 0.98, 1], [0.99, 0.80, 0.24, 1], [0.46, 0.90, 0.45, 1],
        [0.72, 0.47, 0.99, 1], [1.0, 0.58, 0.25, 1]]}],
        "starFilled": "blocklight/star_ui", "starEmpty": "blocklight/star_ui",
        "aura": "blocklight/aura", "auraOrb": "blocklight/eye"}
    for key, name in (("Aura", "MagicHat"), ("Shoes", "SpringShoes"), ("Boots", "MetalBoots")):
        sprites["boosterIconSmall" + key] = "blocklight/boosters/%s_small" % name
        sprites["boosterIconBig" + key] = "blocklight/boosters/%s_big" % name
        sprites["boosterButton%sDefault" % key] = "blocklight/boosters/%s_offer" % name
    write("data/SpriteAssets.json", sprites)
    write("data/Localization.json", {
        "textData": [{"name": "Game_Progress", "text": "{0}%"}, {"name": "Game_CurrenLevel", "text": "LEVEL {0}"}],
        "alertData": [{"name": "0", "header": "HOLD ON", "body": "Level {0} is not unlocked yet.",
                       "buttons": ["OK", "LEVELS", ""]}]})
    write("data/GameLevelAssets.json", {"allLevels": ["GameLevels/level%02d" % i for i in range(1, 13)]})
    boosters = [("MagicHat", 0, 4, "Magic Hat", "Lights the blocks around you."),
                ("SpringShoes", 1, 7, "Spring Shoes", "Three jumps in every flight."),
                ("MetalBoots", 2, 10, "Metal Boots", "Spikes cannot hurt you.")]
    for name, kind, unlock, title, description in boosters:
        write("data/Boosters/%s.json" % name, {"boosterType": kind, "BoosterUnlockLevel": unlock,
                                                "BoosterName": title, "BoosterDescription": description})
    write("data/BoostersConfiguration.json", {"boosters": ["Boosters/%s" % b[0] for b in boosters],
                                              "springShoesJumpCount": 3, "magicHatRadius": 2,
                                              "initialBoosterUnlockCharges": 3})


if __name__ == "__main__":
    write("scenes/PreloaderScene.json", scene())
    templates()
    skins()
    data_assets()
