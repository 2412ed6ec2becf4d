#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "level_content/content_library.h"
#include "level_content/content_report.h"
#include "level_content/tuning.h"
#include "shared/asset_list.h"

/// Loads and checks the whole content folder (tuning.json, rooms/, items.json, levels/,
/// levelset.json) into `assets`, adding every fault to `report`; returns a one-line summary.
/// Every file must be a regular file inside `contentDir` within its size cap
/// (content_limits.h). The content library is kept in `library` and the tuning values in
/// `tuning` when given.
std::string LoadContent(const std::filesystem::path& contentDir, AssetRegistry& assets,
                        ContentReport& report, std::unique_ptr<ContentLibrary>* library = nullptr,
                        Tuning* tuning = nullptr);
