#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "level_content/content_reader.h"
#include "level_content/item_type.h"

namespace content_json {

/// An item kind given by its name ("MaleCool1"); anything else is a fault listing the kinds.
/// Item definitions (items.json) and a level's records (levels/*.json) both name kinds.
std::optional<ItemType> ReadKind(Reader& reader, const json& value, const std::string& path);

}  // namespace content_json
