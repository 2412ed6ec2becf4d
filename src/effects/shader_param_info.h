#pragma once

#include <string>

namespace Varnock {

/// A named shader parameter's transition from an initial to a final value, advanced in steps.
/// The records are plain data owned by the component whose list holds them.
template <class T>
class ShaderParamInfo {
public:
    virtual ~ShaderParamInfo() = default;

    /// Name of the shader property the transition drives.
    std::string param;
    /// Carried as designer data; nothing reads it.
    float duration = 1.0f;
    /// What Start puts into the current value.
    T initialValue{};
    /// The target of the transition.
    T finalValue{};

    virtual void Start() {}
    /// Advances the transition by `value`.
    virtual void Update(T /*value*/) {}
    virtual bool IsCompleted() const { return false; }
    virtual T CurrentValue() const { return currentValue; }

protected:
    T currentValue{};
};

/// A float transition: each Update adds its step, and the value stops exactly on the final
/// value once its magnitude would pass the final value's.
class ShaderParamFloat : public ShaderParamInfo<float> {
public:
    void Start() override { currentValue = initialValue; }
    void Update(float value) override;
    /// Exact equality: Update lands on the final value itself.
    bool IsCompleted() const override { return currentValue == finalValue; }
};

}  // namespace Varnock
