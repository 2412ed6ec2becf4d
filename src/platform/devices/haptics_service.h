#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

struct Time;

/// Kinds of single haptic pulse, in the haptics service's numbering.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

/// The kind's name as it appears in logs ("LightImpact").
std::string_view HapticKindName(HapticKind kind);

/// Where haptics are felt (a phone's actuator, a controller's rumble).
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Pulse(HapticKind kind) = 0;
    virtual void Buzz(float intensity, float sharpness, float duration) = 0;
    virtual void Stop() = 0;
};

/// One request that the service recorded.
struct HapticEvent {
    enum class Type { Pulse, Buzz, Stop };
    Type type = Type::Pulse;
    HapticKind kind = HapticKind::None;
    float intensity = 0.0f;
    float sharpness = 0.0f;
    float duration = 0.0f;
    /// The frame in which it was asked for.
    std::uint64_t frame = 0;
};

/// Haptic pulses and buzzes. Nothing plays until the service is switched on; while it is off,
/// requests are dropped (and counted). Every played request is recorded (the headless journal)
/// and, with a back end attached, played by it.
class HapticsService {
public:
    /// Makes the whole journal at once, so that recording never allocates in play.
    explicit HapticsService(const Time& time);

    /// Switches haptics on (or off).
    void SetHapticsActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }

    /// One pulse of a kind.
    void Pulse(HapticKind kind);
    /// A continuous buzz; intensity and sharpness 0..1, duration in seconds of real time.
    void Buzz(float intensity, float sharpness, float duration);
    /// Ends the continuous buzz.
    void Stop();
    /// Whether a buzz started and has neither run its duration nor been stopped.
    bool IsBuzzing() const;

    void SetBackend(std::unique_ptr<HapticsBackend> backend) { backend_ = std::move(backend); }

    /// Played requests (the most recent `kRecordLimit` at most), oldest first.
    const std::vector<HapticEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    /// Pulses played since the start, however many the capped journal still holds.
    std::uint64_t PulseCount() const { return pulseCount_; }
    std::uint64_t DroppedCount() const { return dropped_; }
    static constexpr std::size_t kRecordLimit = 4096;

private:
    bool Accept();
    void Record(const HapticEvent& event);

    const Time* time_;
    bool active_ = false;
    double buzzEnd_ = -1.0;
    std::uint64_t dropped_ = 0;
    std::uint64_t pulseCount_ = 0;
    std::vector<HapticEvent> events_;
    std::unique_ptr<HapticsBackend> backend_;
};

}  // namespace platform
