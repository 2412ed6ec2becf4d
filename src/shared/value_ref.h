#pragma once

#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "shared/shared_variable.h"

/// A field that holds either a literal value or a reference to a shared variable; reading
/// gives whichever is in use, and writing a reference writes the shared variable.
template <class T, class Variable>
class ValueRef {
public:
    ValueRef() = default;
    ValueRef(T constant) : constant_(std::move(constant)) {}
    ValueRef(Variable* variable) : variable_(variable), useConstant_(variable == nullptr) {}

    bool UsesConstant() const { return useConstant_; }
    T Value() const { return useConstant_ ? constant_ : variable_->Value(); }
    void SetValue(T value) {
        if (useConstant_)
            constant_ = std::move(value);
        else
            variable_->SetValue(std::move(value));
    }
    Variable* VariableAsset() const { return variable_; }

private:
    T constant_{};
    Variable* variable_ = nullptr;
    bool useConstant_ = true;
};

using IntRef = ValueRef<int, SharedInt>;
using ObjectRef = ValueRef<platform::Ref<platform::SceneObject>, SharedObject>;
