/*
 * Loads the content into a temporary registry, copies the level names out in set order and keeps
 * them for later calls.
 */
#include "shipped_levels.h"

#include <stdexcept>

#include "level_content/content_loading.h"
#include "level_content/content_report.h"
#include "shared/asset.h"
#include "shared/asset_list.h"

namespace bench {

const std::vector<std::string>& ShippedLevels() {
    // Runs on the first call only; if it throws, the next call tries again.
    static const std::vector<std::string> names = [] {
        AssetRegistry registry;
        ContentReport report;
        LoadContent(CLUBDOOR_DEFAULT_CONTENT, registry, report);
        std::vector<std::string> found;
        if (const auto* set = registry.Find<ObjectList>("levelSet"))
            for (int i = 0; i < set->Count(); ++i)
                if (const auto* level = set->Get(i).Template()) found.push_back(level->Name());
        if (found.empty())
            throw std::runtime_error("the shipped content has no level set:\n" + report.Text());
        return found;
    }();
    return names;
}

int LastShippedLevel() {
    // Never -1, because an empty list throws.
    return static_cast<int>(ShippedLevels().size()) - 1;
}

}  // namespace bench
