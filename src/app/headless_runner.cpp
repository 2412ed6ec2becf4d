#include "app/headless_runner.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/auto_player.h"
#include "app/game_composition.h"
#include "app/run_setup.h"
#include "game_flow/level_manager_debugger.h"
#include "platform/analytics_service.h"
#include "platform/audio_service.h"
#include "platform/button.h"
#include "platform/haptics_service.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/rect_transform.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

namespace app {
namespace {

// A run with no other limit ends after this many frames (an hour of play), so a stuck level
// never hangs a script.
constexpr long kFrameCap = 60L * 60L * 60L;
// Frames the built-in player looks at a result before closing it.
constexpr long kReadResultFrames = 45;

// Presses and releases the scheduled presses of this frame: each goes down on its frame and up
// on the next. True when a press is due within the next two frames, so the player lifts its
// finger in time.
bool InjectScheduledPresses(platform::World& world, const std::vector<ScheduledPress>& presses,
                            long frame) {
    for (const ScheduledPress& press : presses)
        if (press.frame == frame)
            InjectTapTopLeft(world, {static_cast<float>(press.x), static_cast<float>(press.y)},
                             false);
    for (const ScheduledPress& press : presses)
        if (press.frame + 1 == frame)
            InjectTapTopLeft(world, {static_cast<float>(press.x), static_cast<float>(press.y)},
                             true);
    bool pressSoon = false;
    for (const ScheduledPress& press : presses)
        if (press.frame >= frame && press.frame <= frame + 2) pressSoon = true;
    return pressSoon;
}

// Taps the continue button of the panel on screen, as a finger would; the centre of the tapped
// button, to release there on the next frame, or nothing when no button is shown.
std::optional<glm::vec2> TapShownContinueButton(platform::World& world,
                                                const GameHandles& handles) {
    std::optional<glm::vec2> tapped;
    for (const auto& button : handles.continueButtons)
        if (button && button->GetObject().ActiveInHierarchy())
            if (auto* rect = button->GetObject().GetComponent<platform::RectTransform>()) {
                const platform::Rect area = rect->ScreenRect();
                const glm::vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
                InjectTap(world, centre, false);
                tapped = centre;
            }
    return tapped;
}

}  // namespace

std::string LevelLine(const LevelResult& r) {
    const double share = r.total > 0 ? static_cast<double>(r.score) / r.total : 0.0;
    char text[256];
    std::snprintf(
        text, sizeof text, "level=%d index=%d score=%d total=%d share=%.2f outcome=%s frames=%ld",
        r.levelsPlayed, r.index, r.score, r.total, share, r.win ? "win" : "lose", r.frames);
    return text;
}

HeadlessRunner::HeadlessRunner(Options options) : options_(std::move(options)) {}

int HeadlessRunner::Run(std::ostream& out, std::ostream& errors) {
    platform::log::SetMinimumLevel(LogLevel(options_));

    // The built-in players use the touch path, as on a phone.
    platform::World world(WorldOptionsFor(options_, /*editorMode=*/false));
    world.GetInput().SetScreenSize(options_.width, options_.height);
    if (prepareWorld && !prepareWorld(world)) return 1;

    ContentReport report;
    auto game = Game::Create(world, ContentDir(options_), GameSettingsFor(options_), report);
    if (!game) {
        errors << report.Text();
        return 3;
    }
    AttachAnalytics(world, options_);
    const GameAssets& assets = game->Assets();
    const GameHandles& handles = game->Handles();

    AutoPlayer player(options_.autoplay, options_.seed, SteeringGeometryOf(game->GetTuning()));
    const bool hasPlayer = options_.autoplay != Autoplay::None;
    const long levelLimit = options_.levels.value_or(options_.frames ? 0 : 1);

    long frame = 0;
    long gameplayStart = -1;
    bool running = false;
    long closeAt = -1;
    long releaseTapAt = -1;
    glm::vec2 releaseTapPosition{0.0f};
    bool stopAfterSave = false;
    bool stop = false;
    int wins = 0;
    int losses = 0;

    assets.onGameplayStart->AddListener([&] {
        gameplayStart = frame;
        running = true;
    });
    assets.endAnimation->AddListener([&] {
        running = false;
        player.Release(world);
    });
    auto decided = [&](bool win) {
        LevelResult result;
        result.levelsPlayed = assets.levelsPlayed->Value();
        result.index = assets.currentLevel->Value();
        result.score = assets.coolness->Value();
        result.total = assets.totalCoolness->Value();
        result.win = win;
        result.frames = gameplayStart >= 0 ? frame - gameplayStart : 0;
        results_.push_back(result);
        (win ? wins : losses) += 1;
        out << LevelLine(result) << '\n';
        if (levelLimit > 0 && static_cast<long>(results_.size()) >= levelLimit) {
            // Go on until the next level has been asked for and saved, so a relaunch on the
            // same preferences continues with it; with nobody to close the result, stop now.
            if (hasPlayer)
                stopAfterSave = true;
            else
                stop = true;
        }
    };
    assets.onWin->AddListener([&] { decided(true); });
    assets.onLose->AddListener([&] { decided(false); });
    auto resultShown = [&] {
        if (hasPlayer) closeAt = frame + kReadResultFrames;
    };
    assets.onActivateWinScreen->AddListener(resultShown);
    assets.onActivateLoseScreen->AddListener(resultShown);
    assets.dataLoaded->AddListener([&](int) {
        if (stopAfterSave) stop = true;
    });

    const long frameLimit = options_.frames.value_or(kFrameCap);
    while (!stop && frame < frameLimit) {
        ++frame;
        // A scheduled press needs the finger: the player lifts it two frames before.
        if (InjectScheduledPresses(world, options_.presses, frame)) {
            player.Release(world);
        } else if (running) {
            if (const auto* door = handles.door.Get())
                player.Steer(world, door->GetTransform(), handles.itemParent.Get());
        }
        if (closeAt == frame) {
            closeAt = -1;
            if (const auto centre = TapShownContinueButton(world, handles)) {
                releaseTapAt = frame + 1;
                releaseTapPosition = *centre;
            }
        } else if (releaseTapAt == frame) {
            releaseTapAt = -1;
            InjectTap(world, releaseTapPosition, true);
        }
        world.Step(platform::Time::kFixedStep);
        if (afterFrame) afterFrame(world, *game);
    }
    if (finishWorld) finishWorld(world);
    world.Quit();
    std::size_t pulses = 0;
    for (const auto& event : world.Haptics().Events())
        if (event.type == platform::HapticEvent::Type::Pulse) ++pulses;
    out << "levels=" << results_.size() << " wins=" << wins << " losses=" << losses
        << " frames=" << frame << " audio=" << world.Audio().PlayCount() << " haptics=" << pulses
        << '\n';
    return 0;
}

}  // namespace app
