/*
 * Plays a scenario against a running session and turns what happens into an exit status.
 * RunScenarioText parses the text, registers the component types, checks the script against them,
 * resets the process-wide device state (clock, network, packages) and only then lets a Runner work
 * through the commands. Runner::Execute maps a command to queued input, a device change or a
 * check, and steps frames where the command takes game time. Each command yields an Outcome, and
 * the first one that is not a pass ends the run. The device state is static and outlives a run, so
 * it is reset both before and after.
 */
#include "app/runner/scenario_runner.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include "app/runner/expectation.h"
#include "app/runner/object_path.h"
#include "app/runner/program_setup.h"
#include "app/runner/script.h"
#include "app/runner/script_check.h"
#include "engine/ads/fake_ad_network.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"
#include "engine/core/world.h"
#include "engine/data/text_format.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/network.h"
#include "engine/platform/packages.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "services/toast/my_tip_view.h"

namespace app {

namespace {

using engine::RawInputEvent;
using engine::Vector2;

// The outcome of one command.
struct Outcome {
    // A default Outcome is a pass, which is what `return {};` in the command methods relies on.
    int status = kPassed;
    std::string found;  // for a failure: what was there instead
    static Outcome Fail(std::string found) { return {kFailed, std::move(found)}; }
    // The reason travels in `found` too; only the status tells Run to print it as a script error
    // and not as a failed expectation.
    static Outcome Error(std::string why) { return {kScriptError, std::move(why)}; }
};

// The device's clock runs manually, so `clock +S` and the frames move it;
// it starts at the system's time, in the system's time zone.
void StartDeviceClock() {
    // The clock may still be manual from an earlier use, so the readings below have to come after
    // this switch.
    engine::Clock::UseSystem();
    int64_t utc = engine::Clock::UtcUnixMilliseconds();
    int64_t local = engine::ToUnixMilliseconds(engine::Clock::LocalNow());
    // The zone offset is local minus UTC, in minutes. The two readings are taken at slightly
    // different moments, and rounding absorbs that: 7200003 ms gives 120.00005, stored as 120; a
    // zone five hours behind UTC gives -300.
    int offsetMinutes = static_cast<int>(std::llround(static_cast<double>(local - utc) / 60000.0));
    // The tick count and monotonic time are seeded with their present values, so they carry on
    // from there instead of jumping back.
    engine::Clock::SetManual(utc, offsetMinutes, engine::Clock::TickCount(),
                             engine::Clock::MonotonicSeconds());
}

void ResetDevice() {
    // The device starts anew, but the build's development switch stays.
    const bool devTools = engine::Application::IsDebugBuild();
    // The flag has to be read before this reset and written back after it, or a debug build would
    // lose it between scenarios.
    engine::Application::Reset();
    engine::Application::SetDebugBuild(devTools);
    engine::Network::Reset();
    engine::Packages::Reset();
}

// Runs one script once, through Run. It keeps references to the script, the configuration and both
// streams, so these must outlive it, and scriptPrefs_ points into the script's command list, which
// must not change meanwhile.
class Runner {
  public:
    // Nothing starts here; Run starts the session, so that a failed start can be reported and
    // turned into a status.
    Runner(const Script& script, const RunConfig& config, std::ostream& out, std::ostream& err)
        : script_(script), config_(config), session_(config.session), out_(out), err_(err) {}

    // Goes through the commands in script order and returns the exit status. A failure or a script
    // error returns at once, without atEnd or Shutdown. When the program ends by itself the
    // remaining commands are skipped and the result is a pass.
    int Run() {
        std::string error;
        if (!session_.Start(error)) {
            err_ << script_.name << ": cannot start the program: " << error << "\n";
            return kScriptError;
        }
        for (const Command& c : script_.commands) {
            Outcome o = Execute(c);
            if (o.status == kFailed) {
                err_ << script_.name << ":" << c.line << ": " << c.text << ": found " << o.found
                     << "\n";
                return kFailed;
            }
            if (o.status == kScriptError) {
                err_ << script_.name << ":" << c.line << ": script error: " << c.text << ": "
                     << o.found << "\n";
                return kScriptError;
            }
            // The frame limit or the game itself ended the program.
            if (session_.over()) break;
        }
        // The callback needs a program that still runs, so it comes before Shutdown and is left
        // out when the session is already over.
        if (config_.atEnd && !session_.over()) config_.atEnd(session_);
        session_.Shutdown();
        return kPassed;
    }

  private:
    // Turns script seconds into whole frames of the session's dt. With a dt of 0.02, 0.5 s is 25
    // frames, while 0.001 s rounds to 0 and is raised to 1, so a positive time takes at least one
    // frame. Zero or less gives 0.
    int64_t FramesFor(double seconds) const {
        if (seconds <= 0) return 0;
        // The script's times are bounded; the clamp keeps a tiny --dt defined too.
        double frames = std::min(seconds / static_cast<double>(config_.session.dt), 1e15);
        // llround is undefined for a value outside the integer's range; after the clamp the
        // largest input is 1e15, well inside int64_t.
        return std::max<int64_t>(1, std::llround(frames));
    }

    // False once the program has ended.
    bool Frames(int64_t n) {
        // With n at 0 nothing is stepped and the answer is true, even if the program is already
        // over.
        for (int64_t i = 0; i < n; ++i)
            if (!session_.Step()) return false;
        return true;
    }

    // Only puts the event in line. The game sees it when a frame runs, so the callers step one
    // after queuing.
    void Queue(RawInputEvent::Kind kind, Vector2 at) {
        session_.world().input().Queue(RawInputEvent{kind, 0, at});
    }

    // Scales viewport fractions to pixels with the screen size of the moment: x 0.5 on a screen
    // 1080 wide is 540. The parser has already limited the fractions to 0..1.
    Vector2 ViewportToPixels(double x, double y) {
        const engine::ScreenInfo& s = session_.world().input().screen;
        return Vector2(static_cast<float>(x * s.width), static_cast<float>(y * s.height));
    }

    // Where a tap on the object lands: a UI element at its rect's centre, a
    // collider or renderer at its bounds' centre, anything else at its
    // position, each as the main camera sees it.
    std::optional<Vector2> ObjectPixels(const std::string& path, std::string& found) {
        // Each early return leaves the reason in `found`, which Execute reports as a failure of
        // the command. A result without a value always comes with that text.
        engine::GameObject* g = FindByPath(session_.world(), path);
        if (!g) {
            found = "no object at " + path;
            return std::nullopt;
        }
        // FindByPath also returns inactive objects, so this needs its own test; the message tells
        // the two cases apart.
        if (!g->activeInHierarchy()) {
            found = path + " inactive";
            return std::nullopt;
        }
        std::optional<Vector2> px;
        // The rect is asked for first, so a UI element that also has a collider or renderer is
        // still tapped at the centre of its rect.
        if (auto* rect = g->GetComponent<engine::RectTransform>()) {
            // A scene loaded this frame has not been laid out yet.
            if (auto* ui = engine::UiSystem::Of(&session_.world())) ui->Layout();
            // This is already in screen pixels, so the camera plays no part for UI elements.
            px = engine::RectTransformUtility::ScreenCenter(*rect);
        } else {
            // The object's own position is the fallback. A collider takes precedence over a
            // renderer, since the renderer is looked for only when there is no collider.
            engine::Vector3 world = g->transform()->position();
            if (auto* collider = g->GetComponent<engine::Collider2D>())
                world = collider->bounds().center;
            else if (auto* renderer = g->GetComponent<engine::Renderer>())
                world = renderer->bounds().center;
            engine::Camera* camera = engine::Camera::main();
            if (!camera) {
                found = path + ": no main camera to see it";
                return std::nullopt;
            }
            engine::Vector3 screen = camera->WorldToScreenPoint(world);
            // A point behind the camera still projects to some x and y, which could fall inside
            // the screen, so depth is tested before they are used.
            if (screen.z < 0) {
                found = path + " behind the camera";
                return std::nullopt;
            }
            px = Vector2(screen.x, screen.y);
        }
        const engine::ScreenInfo& s = session_.world().input().screen;
        // The range includes 0 and excludes the size: at width 1080, x 1079.5 is on screen and
        // 1080 is not. UI and world points both pass through here.
        if (px->x < 0 || px->y < 0 || px->x >= static_cast<float>(s.width) ||
            px->y >= static_cast<float>(s.height)) {
            found = engine::Concat(path, " off screen at ", px->x, ",", px->y);
            return std::nullopt;
        }
        return px;
    }

    Outcome AdsCommand(const Command& c) {
        // Serves both `ads`, which sets what later requests get, and `ad`, which acts on the
        // advertisement now showing. A program without the fake network makes either of them a
        // failure, not a script error.
        engine::FakeAdNetwork* ads = engine::FakeAdNetwork::Of(&session_.world());
        if (!ads) return Outcome::Fail("no ad network in this program");
        const auto& a = c.args;
        if (c.kind == CommandKind::Ads) {
            // The parser lets only four words through, so the last branch can only be "native".
            // The same holds for "nofill" below.
            engine::AdKind kind = a[0] == "interstitial" ? engine::AdKind::Interstitial
                                  : a[0] == "video"      ? engine::AdKind::RewardedVideo
                                  : a[0] == "banner"     ? engine::AdKind::Banner
                                                         : engine::AdKind::Native;
            ads->SetFill(kind, a[1] == "fill" ? engine::AdFill::Fill : engine::AdFill::NoFill);
            return {};
        }
        // Without a full-screen advertisement the command is logged and passes, so a script may
        // use it where one may or may not appear.
        if (!ads->IsShowingFullScreen()) {
            engine::Log::Info("ad " + a[0] + ": no advertisement is showing");
            return {};
        }
        // "skip" and "close" both end in Close; only "watch" counts as having seen the
        // advertisement.
        if (a[0] == "watch")
            ads->Watch();
        else
            ads->Close();
        // The frame gives the game a chance to react before the next command looks at it.
        Frames(1);
        return {};
    }

    // Down in one frame, held for `holdFrames`, up in the next.
    void Press(Vector2 at, int64_t holdFrames) {
        // The finger is down for 1 + holdFrames frames and goes up in one more. A tap therefore
        // takes 2 frames, and a hold of 0.5 s at a dt of 0.02 takes 1 + 25 + 1 = 27. If the
        // program ends during the hold, no release is queued.
        Queue(RawInputEvent::Kind::TouchDown, at);
        if (!Frames(1 + holdFrames)) return;
        Queue(RawInputEvent::Kind::TouchUp, at);
        Frames(1);
    }

    // Takes steps + 2 frames: one for the touch, one per move, one for the release. For 0.1 s at a
    // dt of 0.02 there are 5 moves; from x 300 to 700 they land on 380, 460, 540, 620 and 700.
    void Drag(Vector2 from, Vector2 to, double seconds) {
        // FramesFor gives 0 for a drag of 0 s; the minimum of one step keeps a move between touch
        // and release.
        int64_t steps = std::max<int64_t>(1, FramesFor(seconds));
        Queue(RawInputEvent::Kind::TouchDown, from);
        if (!Frames(1)) return;
        // Counting starts at 1 because the touch was already at `from`, and it ends at t = 1, so
        // the last move is on `to`, where the finger is lifted.
        for (int64_t i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Queue(RawInputEvent::Kind::TouchMove, from + (to - from) * t);
            if (!Frames(1)) return;
        }
        Queue(RawInputEvent::Kind::TouchUp, to);
        Frames(1);
    }

    // Press and release are queued in separate frames, so the game gets one frame in which the key
    // is down.
    void Key(engine::KeyCode key) {
        RawInputEvent down{RawInputEvent::Kind::KeyDown};
        down.key = key;
        session_.world().input().Queue(down);
        if (!Frames(1)) return;
        RawInputEvent up{RawInputEvent::Kind::KeyUp};
        up.key = key;
        session_.world().input().Queue(up);
        Frames(1);
    }

    // Neither the type nor the method is tested for null here. This leans on RunScenarioText,
    // which registers the types and turns away a script that CheckScript faults before a Runner
    // exists.
    Outcome Call(const Command& c) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(c.args[1]);
        engine::Component* host = FindComponentAt(session_.world(), c.args[0], *type);
        if (!host) {
            // Tells a missing object from an object without a live component of the type. For `*`
            // there is no single object to name, so only the type is reported.
            if (c.args[0] != "*" && !FindByPath(session_.world(), c.args[0]))
                return Outcome::Fail("no object at " + c.args[0]);
            return Outcome::Fail("no live " + c.args[1] +
                                 (c.args[0] == "*" ? "" : " on " + c.args[0]));
        }
        engine::MethodArg arg;
        // Four arguments mean that ARG was given; its text is converted to the kind the method
        // declares. With three, the default MethodArg is passed.
        if (c.args.size() == 4) arg = *CallArgument(type->FindMethod(c.args[2])->arg, c.args[3]);
        if (!session_.world().CallMethod(host, c.args[2], arg))
            return Outcome::Fail("the call refused");
        return {};
    }

    // The condition is tested once before any frame, so one that already holds costs no time and a
    // limit of 0 is a plain check. `until 1` at a dt of 0.02 steps up to 50 frames and tests up to
    // 51 times. A program that ends meanwhile gives no failure; Run then stops at over().
    Outcome Until(const Command& c) {
        int64_t limit = FramesFor(c.numbers[0]);
        Verdict v = Evaluate(c.expect, session_);
        for (int64_t i = 0; !v.held && i < limit; ++i) {
            if (!session_.Step()) return {};
            v = Evaluate(c.expect, session_);
        }
        if (v.held) return {};
        // Reports what the last test found, after the final frame.
        return Outcome::Fail(v.found + " after " + c.args[0] + " s");
    }

    // A `pref set` or `pref delete` is remembered until a frame runs.
    void ScriptPref(const Command& c) {
        // Writes made before the latest frame are forgotten. Two writes at frame 10 are both kept;
        // after `wait 1`, a third one clears them and stands alone.
        if (session_.framesRun() != prefsFrame_) scriptPrefs_.clear();
        prefsFrame_ = session_.framesRun();
        scriptPrefs_.push_back(&c);
        // The write also goes to the live store at once, so the running game can read it without a
        // restart.
        ApplyPref(c, engine::Prefs::Store());
    }

    // Shared by the live store and the one reopened during a restart, so both get the same value.
    // The parse results are dereferenced unchecked because CheckPrefValue has already parsed the
    // same words.
    static void ApplyPref(const Command& c, engine::PrefsStore& store) {
        const auto& a = c.args;
        if (c.kind == CommandKind::PrefDelete)
            store.Delete(a[1]);
        else if (a[2] == "int")
            store.Set(a[1], engine::PrefValue(static_cast<int32_t>(*engine::text::ParseInt(a[3]))));
        else if (a[2] == "float")
            store.Set(a[1], engine::PrefValue(*engine::text::ParseFloat(a[3])));
        else
            store.Set(a[1], engine::PrefValue(a[3]));
    }

    Outcome Restart(bool kill) {
        std::string error;
        // The preferences the script wrote since the last frame are what the
        // next start must find: a quit callback that saves the game's own
        // copy of a key does not undo them.
        std::vector<const Command*> writes;
        // Writes count only if no frame has run since the last of them; otherwise `writes` stays
        // empty and reapply does nothing.
        if (session_.framesRun() == prefsFrame_) writes.swap(scriptPrefs_);
        scriptPrefs_.clear();
        // Captures `writes` by reference, so it must be run before this method returns. It opens
        // the store from the data directory afresh and commits, so the values are on disk for the
        // next start.
        auto reapply = [&] {
            if (writes.empty()) return;
            auto store = engine::SqlitePrefsStore::Open(config_.session.dataDir);
            for (const Command* c : writes) ApplyPref(*c, *store);
            store->Commit();
        };
        // Only a restart takes reapply, the answer to the quit callback described above.
        bool started = kill ? session_.Kill(error) : session_.Restart(error, reapply);
        if (!started) return Outcome::Error("cannot start the program again: " + error);
        return {};
    }

    // Carries out one command. Where Frames returns false the result is ignored, because Run asks
    // session_.over() after each command.
    Outcome Execute(const Command& c) {
        const auto& a = c.args;
        switch (c.kind) {
            case CommandKind::Wait:
                Frames(FramesFor(c.numbers[0]));
                return {};
            case CommandKind::Frames:
                Frames(static_cast<int64_t>(c.numbers[0]));
                return {};
            case CommandKind::Until:
                return Until(c);
            case CommandKind::Tap:
            // Tap and hold differ only in the frames held. A target that cannot be tapped is a
            // failure, with the reason from ObjectPixels.
            case CommandKind::Hold: {
                std::string found;
                auto at = ObjectPixels(a[0], found);
                if (!at) return Outcome::Fail(found);
                Press(*at, c.kind == CommandKind::Hold ? FramesFor(c.numbers[0]) : 0);
                return {};
            }
            case CommandKind::TapAt:
                Press(ViewportToPixels(c.numbers[0], c.numbers[1]), 0);
                return {};
            case CommandKind::Drag:
                Drag(ViewportToPixels(c.numbers[0], c.numbers[1]),
                     ViewportToPixels(c.numbers[2], c.numbers[3]), c.numbers[4]);
                return {};
            case CommandKind::Swipe: {
                // Both ends start at the centre and only the axis of the swipe is changed.
                // Viewport y grows upwards, so "up" runs from 0.3 to 0.7.
                double x1 = 0.5, y1 = 0.5, x2 = 0.5, y2 = 0.5;
                if (a[0] == "up")
                    y1 = 0.3, y2 = 0.7;
                else if (a[0] == "down")
                    y1 = 0.7, y2 = 0.3;
                else if (a[0] == "left")
                    x1 = 0.7, x2 = 0.3;
                else
                    x1 = 0.3, x2 = 0.7;
                Drag(ViewportToPixels(x1, y1), ViewportToPixels(x2, y2), 0.1);
                return {};
            }
            case CommandKind::Key:
                Key(engine::KeyFromName(a[0]));
                return {};
            case CommandKind::Type: {
                // The whole text goes in as a single event, not as one key press per letter.
                RawInputEvent e{RawInputEvent::Kind::Text};
                e.text = a[0];
                session_.world().input().Queue(e);
                Frames(1);
                return {};
            }
            case CommandKind::Call:
                return Call(c);
            case CommandKind::Clock:
                // Moves the clock without running a frame; the game notices at its next one.
                engine::Clock::AdvanceSeconds(c.numbers[0]);
                return {};
            case CommandKind::Network:
                engine::Network::SetReachability(
                    a[0] == "none"      ? engine::NetworkReachability::NotReachable
                    : a[0] == "carrier" ? engine::NetworkReachability::ViaCarrier
                                        : engine::NetworkReachability::ViaLocalArea);
                return {};
            case CommandKind::Installed:
                // The full set is kept here and handed over after each change: yes for A, then yes
                // for B gives both, and a later no for A leaves B.
                if (a[1] == "yes")
                    installed_.insert(a[0]);
                else
                    installed_.erase(a[0]);
                engine::Packages::SetInstalled(installed_);
                return {};
            case CommandKind::Ads:
            case CommandKind::Ad:
                return AdsCommand(c);
            case CommandKind::PrefSet:
            case CommandKind::PrefDelete:
                ScriptPref(c);
                return {};
            case CommandKind::Restart:
                return Restart(false);
            case CommandKind::Kill:
                return Restart(true);
            // Delivered at the platform step of the one frame the command runs.
            case CommandKind::Pause:
            case CommandKind::Resume:
                // The flag is true for pause and false for resume.
                session_.world().QueueApplicationPause(c.kind == CommandKind::Pause);
                Frames(1);
                return {};
            case CommandKind::Focus:
                session_.world().QueueApplicationFocus(a[0] == "gained");
                Frames(1);
                return {};
            case CommandKind::Screenshot: {
                std::filesystem::path file = a[0];
                // A relative name goes under the configured directory, if there is one; an
                // absolute path is used as it stands.
                if (file.is_relative() && !config_.screenshotDir.empty())
                    file = config_.screenshotDir / file;
                if (!engine::SaveScreenshot(file.string()))
                    return Outcome::Fail("no renderer to take " + file.string());
                Frames(1);  // the shot is written when the next frame is drawn
                return {};
            }
            case CommandKind::Log:
                out_ << engine::text::Join(a, " ") << "\n";
                return {};
            case CommandKind::Expect: {
                // Tests the state as it is now, without a frame; `until` is the form that waits.
                Verdict v = Evaluate(c.expect, session_);
                return v.held ? Outcome{} : Outcome::Fail(v.found);
            }
        }
        return {};
    }

    const Script& script_;
    const RunConfig& config_;
    Session session_;
    std::ostream& out_;
    std::ostream& err_;
    std::set<std::string> installed_;
    // Commands of the script, not copies, in the order written, so that a later write to the same
    // key wins when they are applied again.
    std::vector<const Command*> scriptPrefs_;
    // The frame count at the latest preference write; -1 means there has been none.
    int64_t prefsFrame_ = -1;
};

}  // namespace

int RunScenarioText(std::string_view text, const std::string& name, const RunConfig& config,
                    std::ostream& out, std::ostream& err) {
    // The whole text is parsed before anything starts, so a mistake on the last line is reported
    // without running the lines above it.
    ParseResult parsed = ParseScript(text, name);
    if (!parsed.script) {
        err << name << ":" << parsed.problem.line << ": script error: " << parsed.problem.message
            << "\n";
        return kScriptError;
    }
    // Must come before CheckScript, which looks up type names among the registered ones.
    RegisterProgramTypes();
    if (auto problem = CheckScript(*parsed.script)) {
        err << name << ":" << problem->line << ": script error: " << problem->message << "\n";
        return kScriptError;
    }
    ResetDevice();
    StartDeviceClock();
    // These texts are static and survive a run; without this, a toast from an earlier scenario
    // could still be there for this one.
    services::MyTipView::ClearShownTexts();
    int status;
    {
        // The block destroys the Runner, and the session with it, before the clock and the device
        // are put back below.
        Runner runner(*parsed.script, config, out, err);
        status = runner.Run();
    }
    engine::Clock::UseSystem();
    ResetDevice();
    return status;
}

int RunScenarioFile(const std::filesystem::path& file, const RunConfig& config, std::ostream& out,
                    std::ostream& err) {
    // The error_code overload keeps is_regular_file from throwing on a path that cannot be
    // examined.
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // Some systems let a directory be opened as a stream, hence the test for a regular file.
    // Binary mode leaves carriage returns in the text; SplitWords treats them as blanks.
    if (in && std::filesystem::is_regular_file(file, ec)) text << in.rdbuf();
    // `bad` catches a read that broke off halfway. An empty file is no error: it becomes a script
    // without commands.
    if (!in || in.bad() || !std::filesystem::is_regular_file(file, ec)) {
        err << file.string() << ": script error: cannot read the file\n";
        return kScriptError;
    }
    return RunScenarioText(text.str(), file.string(), config, out, err);
}

}  // namespace app
