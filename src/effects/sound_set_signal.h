#pragma once

#include <functional>

#include "effects/sound_set.h"
#include "platform/core/callback_list.h"
#include "shared/asset.h"

namespace Varnock::Managers {

/// An event asset whose payload is a sound set; AudioBehaviour::PlaySound has the shape of
/// its listeners.
class SoundSetSignal : public Asset {
public:
    ListenerId AddListener(std::function<void(const SoundSet&)> listener, ListenerKey key = {}) {
        return listeners_.Add(std::move(listener), key);
    }
    bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
    bool RemoveListener(ListenerKey key) { return listeners_.Remove(key); }
    void Raise(const SoundSet& sound) { listeners_.Invoke(sound); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

private:
    CallbackList<const SoundSet&> listeners_;
};

}  // namespace Varnock::Managers
