// The browser's entry point: the page passes its URL parameters as command-line arguments
// (?autoplay=greedy&levels=3 becomes --autoplay=greedy --levels=3), and the preferences live in
// the browser's storage instead of a file.
#include <memory>

#include "app/command_line.h"
#include "app/run_setup.h"
#include "platform/web/web_storage_preferences.h"

namespace {

std::unique_ptr<platform::Preferences> BrowserStorage() {
    return std::make_unique<platform::web::WebStoragePreferences>();
}

}  // namespace

int main(int argc, char** argv) {
    app::SetDefaultPreferencesMaker(&BrowserStorage);
    return app::RunCommandLine(argc, argv);
}
