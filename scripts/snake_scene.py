#!/usr/bin/env python3
"""Writes content/scenes/scene_Corrilo.json, the snake game's scene.

The scene is long and regular (pools, panels, stars), so it is kept as this
description; run it after a change and commit both.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes", "scene_Corrilo.json")
_next = [100]


def nid():
    _next[0] += 1
    return _next[0]


def T(pos=(0, 0, 0), scale=(1, 1, 1)):
    return {"position": list(pos), "rotation": [0, 0, 0], "scale": list(scale)}


def ref(i, comp=None):
    r = {"ref": i}
    if comp:
        r["component"] = comp
    return r


def obj(name, comps=(), children=(), oid=None, active=True, transform=None, tag=None):
    o = {"id": oid or nid(), "name": name, "components": list(comps), "children": list(children)}
    if not active:
        o["active"] = False
    if transform:
        o["transform"] = transform
    if tag:
        o["tag"] = tag
    return o


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def text(s, size=24, colour="#FFFFFF", bold=False, align="MiddleCenter"):
    f = {"text": s, "fontSize": size, "alignment": align, "color": colour, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return {"type": "Text", "fields": f}


def label(name, s, pos, size=(480, 60), fs=24, colour="#FFFFFF", bold=False, oid=None, extra=(), sid=None):
    comps = [rect((0.5, 0.5), (0.5, 0.5), pos, size), text(s, fs, colour, bold)] + list(extra)
    if sid:
        comps.append({"type": "UniLocalisation.LocalisedUIText", "fields": {"localisedText": {"localisationID": sid}}})
    return obj(name, comps, oid=oid)


def button(name, caption, pos, size, handlers, colour="#3F7FD9", oid=None, extra=(), anchor=(0.5, 0.5)):
    bid = oid or nid()
    return obj(name, [rect(anchor, anchor, pos, size),
                      {"type": "Image", "fields": {"color": colour, "raycastTarget": True, "sprite": "hub/entry", "type": "Sliced"}},
                      {"type": "Button", "fields": {"onClick": handlers}}] + list(extra),
               [obj("Label", [rect((0, 0), (1, 1)), text(caption, 24, "#FFFFFF", True)])], oid=bid)


def main():
    GAME, HUB, SNAKE, CAMERA, STICK_BUTTON, STICK = 1, 2, 3, 4, 5, 6
    objects = []
    # Game comes first: every game component registers with it at creation.
    objects.append(obj("Game", [
        {"type": "snake.Game", "fields": {"restartMode": "HardSceneReload", "delayBeforeCanRestart": 0.5}},
        {"type": "snake.CallFirstLoadGame_OnStart"}], oid=GAME))
    objects.append(obj("Hub", [{"type": "MainAll"}], oid=HUB))
    objects.append(obj("Language", [{"type": "UniLocalisation.Language", "fields": {
        "defaultSystemLanguage": "English",
        "supportedLanguages": [{"systemLanguage": "English", "languageCode": "en-GB"},
                               {"systemLanguage": "French", "languageCode": "fr"}]}}]))
    objects.append(obj("Managers", [
        {"type": "snake.BallManager"},
        {"type": "snake.BallMovementManager", "fields": {
            # Tuned by play: the first strikes on a block come quickly, a
            # long run on one block a little faster still.
            "delayBetweenHitByHitCountCurve": [[1, 0.1], [10, 0.07], [30, 0.05]],
            # The head (radius 0.35) stays under the outer blocks: no way
            # round a barrage along the screen's edge.
            "horizontalAmplitudeMax": 4.6}},
        {"type": "snake.SpawnManager"},
        {"type": "snake.BlockColorManager"},
        {"type": "snake.ScoreManager"},
        {"type": "snake.MoneyManager"},
        {"type": "snake.ContinueManager", "fields": {"maxContinueByPlay": 1, "continueCountdownDuration": 5}},
        {"type": "UniAds.AdsManager", "fields": {"interstitialFrequency": 1, "firstDelayBetweenInterstitial": 60,
                                                "delayBetweenInterstitial": 30}},
        {"type": "UniRate.SnakeRateManager", "fields": {"opportunityCountBeforeCanRate": 10, "goodPreRating": 4}},
        {"type": "UniRate.InterstitialPlacementAfterRateOpportunity"},
        {"type": "snake.InterstitialPlacementOnGameOverConfirmed"},
        {"type": "snake.RateOpportunityOnGameOverConfirmed"}]))
    # Steering: one stick over the whole screen (no zones).
    objects.append(obj("Stick", [
        {"type": "UniButton.Button"},
        {"type": "UniButton.TouchButtonController", "fields": {"controlledButton": ref(STICK, "UniButton.Button"),
                                                              "touchUsageMode": "DontUseTouchExclusively"}},
        {"type": "snake.GameStick", "fields": {"touchButtonController": ref(STICK, "UniButton.TouchButtonController")}},
        {"type": "snake.GameSwipe", "fields": {"touchButtonController": ref(STICK, "UniButton.TouchButtonController")}}],
        oid=STICK))
    # Where every play starts; registered before the camera, which reads the head at its first load.
    counter, counter_text = nid(), nid()
    objects.append(obj("BallSnake", [{"type": "snake.BallSnake", "fields": {"startBallCount": 5}}], [
        obj("BallCounter", [
            {"type": "snake.BallSnake_BallCounter", "fields": {"ballSnake": ref(SNAKE, "snake.BallSnake"),
                                                              "valueTextComponent": ref(counter_text, "TextMeshLabel")}}],
            [obj("Value", [{"type": "TextMeshLabel", "fields": {"text": "", "fontSize": 8, "color": "#FFFFFF",
                                                                "fontStyle": "Bold", "sortingOrder": 11}}],
                 oid=counter_text, transform=T((0, 0.75, 0)))],
            oid=counter)], oid=SNAKE, transform=T((0, -5, 0))))
    roots = {}
    for r in ["Balls", "Blocks", "Bars", "Items", "Effects"]:
        roots[r] = nid()
        objects.append(obj(r, [], oid=roots[r]))
    pools = []
    for name, kind, tpl, size, field, root in [
            ("BallFactory", "snake.BallFactory", "snake/ball", 30, "ballsRoot", "Balls"),
            ("BlockFactory", "snake.BlockFactory", "snake/block", 25, "blocksRoot", "Blocks"),
            ("BarFactory", "snake.BarFactory", "snake/bar", 8, "barsRoot", "Bars"),
            ("BallItemFactory", "snake.BallItemFactory", "snake/item", 10, "ballItemsRoot", "Items"),
            ("BallFxFactory", "snake.BallFxFactory", "snake/ball_burst", 4, "blockFxsRoot", "Effects"),
            ("BlockFxFactory", "snake.BlockFxFactory", "snake/block_burst", 4, "blockFxsRoot", "Effects")]:
        pid = nid()
        mid = nid()
        pooled = {"snake.BallFactory": "snake.Ball", "snake.BlockFactory": "snake.Block", "snake.BarFactory": "snake.Bar",
                  "snake.BallItemFactory": "snake.BallItem", "snake.BallFxFactory": "snake.BallFx",
                  "snake.BlockFxFactory": "snake.BlockFx"}[kind]
        pools.append(obj(name, [{"type": kind, "fields": {"model": ref(mid, pooled), "size": size, field: ref(roots[root])}}],
                         [{"template": tpl, "id": mid, "name": name + "Model", "active": False}], oid=pid))
    objects.append(obj("Pools", [], pools))
    # The camera follows the head; the spawner rides with it.
    objects.append(obj("Main Camera", [
        {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 9.6, "backgroundColor": "#1B2030",
                                      "clearFlags": "SolidColor", "nearClipPlane": 0.3, "farClipPlane": 100}},
        {"type": "snake.CameraFollowController", "fields": {"smoothTime": 0.5}},
        {"type": "snake.CameraAdaptSizeToKeepSameWidth", "fields": {"cameraComponent": ref(CAMERA, "Camera"), "width": 10.8}}],
        [obj("Spawner", [{"type": "snake.Spawner"}], transform=T((0, 0, 10)))],
        oid=CAMERA, tag="MainCamera", transform=T((0, 0, -10))))
    # Sound: effect 0 the strike, 1 the pickup, three voices each.
    strike, pickup = nid(), nid()
    objects.append(obj("Sound", [{"type": "snake.SoundSnake", "fields": {"SoundFXMulty": [ref(strike), ref(pickup)]}}], [
        obj("Strike", [{"type": "AudioSource", "fields": {"playOnAwake": False,
                                                         "clip": {"name": "snake_strike", "tone": 660, "length": 0.05}}}],
            oid=strike, active=False),
        obj("Pickup", [{"type": "AudioSource", "fields": {"playOnAwake": False,
                                                         "clip": {"name": "snake_pickup", "tone": 990, "length": 0.08}}}],
            oid=pickup, active=False)]))

    # ---- screens
    score_text, best_cover, best_over, countdown = nid(), nid(), nid(), nid()
    cover, hud, over, cont_panel, rate_panel = nid(), nid(), nid(), nid(), nid()
    state_act, cont_act, rate_act, rate_popup, stars_id = nid(), nid(), nid(), nid(), nid()
    screen = obj("GameScreen", [rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": "#00000000", "raycastTarget": True}},
                                {"type": "EventTrigger"}, {"type": "snake.GameScreenButton", "fields": {"handleRestart": True}}])
    score = label("Score", "0", (0, 400), (300, 80), 56, bold=True, oid=score_text,
                  extra=[{"type": "snake.ScoreCounter", "fields": {"textComponent": ref(score_text, "Text"), "hideZeroScore": True}}])
    cover_panel = obj("Cover", [rect((0, 0), (1, 1))], [
        label("Title", "Snake", (0, 250), fs=56, bold=True),
        label("Hint", "Touch to start, drag to steer", (0, -300), fs=24, colour="#C8D0E0", sid="snake.touch_to_start"),
        label("Best", "0", (0, 170), fs=28, colour="#FFD54A", oid=best_cover,
              extra=[{"type": "snake.BestScoreCounter", "fields": {"textComponent": ref(best_cover, "Text")}}])], oid=cover)
    hud_panel = obj("Hud", [rect((0, 0), (1, 1))], [], oid=hud, active=False)
    over_panel = obj("GameOver", [rect((0, 0), (1, 1))], [
        # Dims the level behind the texts; touches go through to the screen.
        obj("Dim", [rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": "#0B0E16A0", "raycastTarget": False}}]),
        label("Title", "Game over", (0, 250), fs=48, bold=True, sid="snake.game_over"),
        label("BestLabel", "Best", (0, 190), fs=22, colour="#C8D0E0", sid="snake.best"),
        label("Best", "0", (0, 150), fs=30, colour="#FFD54A", oid=best_over,
              extra=[{"type": "snake.BestScoreCounter", "fields": {"textComponent": ref(best_over, "Text")}}]),
        label("Hint", "Tap to play again", (0, -380), fs=26, colour="#C8D0E0", sid="snake.play_again")], oid=over, active=False)
    continue_panel = obj("ContinuePanel", [rect((0, 0), (1, 1))], [
        label("Title", "Continue?", (0, -40), fs=34, bold=True, sid="snake.continue"),
        label("Countdown", "5", (0, -100), (200, 60), 44, colour="#FFD54A", oid=countdown,
              extra=[{"type": "snake.CountdownCounter", "fields": {"textComponent": ref(countdown, "Text")}}]),
        button("ContinueButton", "Watch to continue", (0, -180), (300, 64), [], colour="#43A047",
               extra=[{"type": "snake.ContinueButton"}])], oid=cont_panel, active=False)
    star_ids = [nid() for _ in range(5)]
    stars = []
    for k, sid in enumerate(star_ids):
        check = nid()
        stars.append(obj("Star%d" % (k + 1), [
            rect((0.5, 0.5), (0.5, 0.5), (-160 + 80 * k, 0), (64, 64)),
            {"type": "Image", "fields": {"sprite": "shapes/star", "color": "#5A6378", "raycastTarget": True}},
            {"type": "Toggle", "fields": {"graphic": ref(check, "Image")}},
            {"type": "snake.SelectStarButton", "fields": {"star": ref(sid, "snake.Star")}},
            {"type": "snake.Star", "fields": {"stars": ref(stars_id, "snake.Stars"), "selectStarButton": ref(sid, "snake.SelectStarButton")}}],
            [obj("On", [rect((0, 0), (1, 1)), {"type": "Image", "fields": {"sprite": "shapes/star", "color": "#FFD54A", "raycastTarget": False}}],
                 oid=check)], oid=sid))
    rate_box = obj("RatePanel", [rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": "#000000B0", "raycastTarget": True}}], [
        label("Title", "Enjoying the snake?", (0, 120), fs=30, bold=True, sid="snake.rate_title"),
        label("Hint", "Rate it", (0, 70), fs=22, colour="#C8D0E0", sid="snake.rate_hint"),
        obj("Stars", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (420, 80)),
                      {"type": "snake.Stars", "fields": {"popUp": ref(rate_popup, "snake.RatePopUp"),
                                                          "stars": [ref(s, "snake.Star") for s in star_ids]}}],
            stars, oid=stars_id),
        button("Close", "Later", (0, -110), (200, 56), [], colour="#5A6378",
               extra=[{"type": "snake.CloseRatePopUp", "fields": {"popUp": ref(rate_popup, "snake.RatePopUp")}}])],
        oid=rate_panel, active=False)
    back = button("Back", "Back", (70, -40), (110, 52), [{"target": ref(HUB, "MainAll"), "method": "BackMM"}],
                  colour="#3F7FD9", anchor=(0, 1))
    canvas = obj("Canvas", [rect((0, 0), (0, 0)),
                            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}},
                            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960]}}],
                 [screen, cover_panel, hud_panel, over_panel, score, continue_panel, back, rate_box])
    objects.append(canvas)
    # Panels by game state (Cover, Play, GameOver), by countdown, and the rate popup.
    objects.append(obj("Screens", [], [
        obj("GameStateActivator", [
            {"type": "UniActivation.Activator", "fields": {"activationGroups": [
                {"objects": [ref(cover)]}, {"objects": [ref(hud)]}, {"objects": [ref(over)]}]}},
            {"type": "snake.ActivatorController_GameState", "fields": {"activator": ref(state_act, "UniActivation.Activator")}}],
            oid=state_act),
        obj("ContinueActivator", [
            {"type": "UniActivation.Activator", "fields": {"activationGroups": [{}, {"objects": [ref(cont_panel)]}]}},
            {"type": "snake.ActivatorController_Continue", "fields": {"activator": ref(cont_act, "UniActivation.Activator")}}],
            oid=cont_act),
        obj("RatePopUp", [
            {"type": "UniActivation.Activator", "fields": {"activationGroups": [{}, {"objects": [ref(rate_panel)]}]}},
            {"type": "snake.RatePopUp", "fields": {"activator": ref(rate_popup, "UniActivation.Activator")}},
            {"type": "snake.OpenRatePopUp", "fields": {"popUp": ref(rate_popup, "snake.RatePopUp")}}],
            oid=rate_popup)]))
    with open(ROOT, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
