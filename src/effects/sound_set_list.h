#pragma once

#include "effects/sound_set.h"
#include "shared/asset_list.h"

namespace Varnock::Managers {

/// A list asset of sound sets (the sets live in the asset registry).
class SoundSetList : public AssetList<SoundSet*> {};

}  // namespace Varnock::Managers
