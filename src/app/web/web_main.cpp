// The browser's entry point: the page passes its URL parameters as command-line arguments
// (?autoplay=greedy&levels=3 becomes --autoplay=greedy --levels=3), and the preferences live in
// the browser's storage instead of a file. `?headless` runs the fixed 60 Hz clock as fast as the
// page can and prints what the desktop's headless run prints; anything else plays on the canvas.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/options.h"
#include "app/run_setup.h"
#include "app/web/web_runner.h"
#include "platform/backends/web/web_storage_preferences.h"

namespace {

std::unique_ptr<platform::Preferences> BrowserStorage() {
    return std::make_unique<platform::web::WebStoragePreferences>();
}

}  // namespace

int main(int argc, char** argv) {
    app::SetDefaultPreferencesMaker(&BrowserStorage);
    const app::ParseResult parsed =
        app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.ok() && parsed.options.mode == app::Mode::Window)
        return app::RunWebPage(parsed.options, std::cout, std::cerr);
    return app::RunCommandLine(argc, argv);
}
