/*
 * Decides what is playing by comparing stored end times with unscaled time, so the answers are the
 * same with or without a back end. Play claims a slot, journals the request and forwards it; Stop,
 * SetVolume and IsPlaying look the id up again, so an id whose slot was reused is simply not
 * found. Music sits outside the voices and is remembered, so that SetBackend can restart it.
 */
#include "platform/devices/audio_service.h"

#include <algorithm>

#include "platform/core/time.h"

namespace platform {

AudioService::AudioService(const Time& time) : time_(&time) {
    plays_.reserve(kRecordLimit);
}

bool AudioService::Alive(const Voice& voice) const {
    // Worked out on demand: a 2 s clip started at 10.0 is alive at 11.9 and over at exactly 12.0.
    // A loop ignores endTime.
    return !voice.id.IsNone() && (voice.loop || time_->unscaledTime < voice.endTime);
}

AudioService::Voice* AudioService::FindVoice(VoiceId id) {
    if (id.IsNone()) return nullptr;
    for (Voice& voice : voices_)
        if (voice.id == id) return &voice;
    return nullptr;
}

const AudioService::Voice* AudioService::FindVoice(VoiceId id) const {
    return const_cast<AudioService*>(this)->FindVoice(id);
}

VoiceId AudioService::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                           bool oneShot) {
    if (!clip) return {};
    volume = std::clamp(volume, 0.0f, 1.0f);

    // A free (or finished) voice, else the one that started first.
    Voice* slot = nullptr;
    for (Voice& voice : voices_)
        if (!Alive(voice)) {
            slot = &voice;
            break;
        }
    if (!slot) {
        slot = &*std::min_element(
            voices_.begin(), voices_.end(),
            [](const Voice& a, const Voice& b) { return a.startOrder < b.startOrder; });
        // Reached with every voice alive. The old id must go to the back end now, since the slot
        // is about to be overwritten.
        if (backend_) backend_->Stop(slot->id);
    }
    // Ids count up from 1 and skip 0 on wrap-around, because 0 means no voice.
    const VoiceId id{nextId_++};
    if (nextId_ == 0) nextId_ = 1;
    *slot = {id, time_->unscaledTime + clip->Length(), loop, playCount_};
    ++playCount_;

    // A full journal of 4096 loses its oldest 2048 in one move, so the shift is rare and the
    // reserved capacity is never exceeded.
    if (plays_.size() >= kRecordLimit)
        plays_.erase(plays_.begin(),
                     plays_.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2));
    plays_.push_back({clip, volume, oneShot, loop, id, time_->frameCount});
    if (backend_) backend_->Play(id, clip, volume, loop);
    return id;
}

void AudioService::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || std::find(prepared_.begin(), prepared_.end(), clip) != prepared_.end()) return;
    prepared_.push_back(clip);
    if (backend_) backend_->Prepare(clip);
}

void AudioService::Stop(VoiceId id) {
    Voice* voice = FindVoice(id);
    if (!voice) return;
    // Read before the slot is cleared; a voice that already ran out is cleared without a back end
    // call.
    const bool wasAlive = Alive(*voice);
    *voice = {};
    if (wasAlive && backend_) backend_->Stop(id);
}

void AudioService::SetVolume(VoiceId id, float volume) {
    const Voice* voice = FindVoice(id);
    if (!voice || !Alive(*voice)) return;
    if (backend_) backend_->SetVolume(id, std::clamp(volume, 0.0f, 1.0f));
}

bool AudioService::IsPlaying(VoiceId id) const {
    const Voice* voice = FindVoice(id);
    return voice && Alive(*voice);
}

std::size_t AudioService::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return Alive(v); }));
}

void AudioService::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) {
    music_ = clip;
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // The music is stored first, so a back end attached later still picks it up.
    if (!backend_) return;
    if (clip)
        backend_->PlayMusic(clip, musicVolume_);
    else
        backend_->StopMusic();
}

void AudioService::SetMusicVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    if (backend_ && music_) backend_->SetMusicVolume(volume);
}

void AudioService::StopMusic() {
    PlayMusic(nullptr, 0.0f);
}

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_)
        for (Voice& voice : voices_)
            if (Alive(voice)) backend_->Stop(voice.id);
    // Sounds do not move to the new back end: ids handed out earlier, loops included, are no
    // longer found.
    for (Voice& voice : voices_) voice = {};
    if (backend_ && music_) backend_->StopMusic();
    backend_ = std::move(backend);
    if (backend_)
        for (const auto& clip : prepared_) backend_->Prepare(clip);
    // The music goes on through the new back end.
    if (backend_ && music_) backend_->PlayMusic(music_, musicVolume_);
}

}  // namespace platform
