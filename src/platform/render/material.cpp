/*
 * Stores shader values by property name and resolves what a material shows for each one. Values
 * live in one list per type, searched in order by name or by the integer PropertyId gives that
 * name. A material's getters look in its own values first, then in its shader's defaults, and last
 * return a fixed value for the type. Setters and assignment raise revision_, so a change can be
 * noticed by comparing numbers. TweenMaterialFloat animates a value through the same getter and
 * setter, so its steps raise revision_ too.
 */
#include "platform/render/material.h"

#include <functional>
#include <mutex>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/render/shader_registry.h"
#include "platform/world.h"

namespace platform {

namespace {

// Being transparent, together with std::equal_to<>, lets the id table be searched with a
// string_view without building a std::string. The standard guarantees equal hashes for a string
// and a view of the same text.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

// The result points into the vector, so it holds only until an entry is added and the storage may
// move. The same goes for both FindIn overloads.
template <class T>
const T* FindId(const std::vector<MaterialProperties::Entry<T>>& entries, int id) {
    for (const auto& entry : entries)
        if (entry.id == id) return &entry.value;
    return nullptr;
}

template <class T>
T* FindIn(std::vector<MaterialProperties::Entry<T>>& entries, std::string_view name) {
    for (auto& entry : entries)
        if (entry.name == name) return &entry.value;
    return nullptr;
}

template <class T>
const T* FindIn(const std::vector<MaterialProperties::Entry<T>>& entries, std::string_view name) {
    for (const auto& entry : entries)
        if (entry.name == name) return &entry.value;
    return nullptr;
}

// Overwrites in place when the name exists, which keeps names unique within a list. PropertyId,
// with its lock, is needed just for a new entry; the stored id then serves the lookups by id.
template <class T, class V>
void SetIn(std::vector<MaterialProperties::Entry<T>>& entries, std::string_view name, V&& value) {
    if (T* existing = FindIn(entries, name)) {
        *existing = std::forward<V>(value);
        return;
    }
    entries.push_back({std::string(name), PropertyId(name), std::forward<V>(value)});
}

}  // namespace

int PropertyId(std::string_view name) {
    // Tests and tools may make materials on other threads than the game's.
    static std::mutex mutex;
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    const std::lock_guard lock(mutex);
    if (const auto found = ids.find(name); found != ids.end()) return found->second;
    // Ids count up from 1 and entries are not removed, so an id stays unique while the program
    // runs: the first name gets 1, the second 2. They depend on the order of first use, so they
    // must not be saved between runs.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

// Used slots are packed from 0 to count_ - 1. A full block still accepts a new value for an id it
// already holds; it returns false only for an id that would need another slot.
bool InstanceValues::SetFloat(int propertyId, float value) {
    for (std::size_t i = 0; i < count_; ++i)
        if (ids_[i] == propertyId) {
            values_[i] = value;
            return true;
        }
    if (count_ == kMaxFloats) return false;
    ids_[count_] = propertyId;
    values_[count_] = value;
    ++count_;
    return true;
}

const float* InstanceValues::FindFloat(int propertyId) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (ids_[i] == propertyId) return &values_[i];
    return nullptr;
}

// Each type has its own list, so setting a float leaves an int of the same name in place, and
// FindInt does not see the float.
void MaterialProperties::SetFloat(std::string_view name, float value) {
    SetIn(floats_, name, value);
}
void MaterialProperties::SetInt(std::string_view name, int value) {
    SetIn(ints_, name, value);
}
void MaterialProperties::SetColor(std::string_view name, const glm::vec4& value) {
    SetIn(colors_, name, value);
}
void MaterialProperties::SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
    SetIn(textures_, name, std::move(value));
}

const float* MaterialProperties::FindFloat(std::string_view name) const {
    return FindIn(floats_, name);
}
const int* MaterialProperties::FindInt(std::string_view name) const {
    return FindIn(ints_, name);
}
const glm::vec4* MaterialProperties::FindColor(std::string_view name) const {
    return FindIn(colors_, name);
}
// The pointer to the shared_ptr separates two cases: nullptr means no entry, while a pointer to an
// empty shared_ptr means the property was set to no texture.
const std::shared_ptr<const Texture>* MaterialProperties::FindTexture(std::string_view name) const {
    return FindIn(textures_, name);
}

const float* MaterialProperties::FindFloat(int id) const {
    return FindId(floats_, id);
}
const glm::vec4* MaterialProperties::FindColor(int id) const {
    return FindId(colors_, id);
}
const std::shared_ptr<const Texture>* MaterialProperties::FindTexture(int id) const {
    return FindId(textures_, id);
}

// enable_shared_from_this must not be copied: a copy is a new material with no owner yet.
Material::Material(const Material& other)
    : std::enable_shared_from_this<Material>(),
      name(other.name),
      shader_(other.shader_),
      properties_(other.properties_) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    shader_ = other.shader_;
    properties_ = other.properties_;
    // Raised rather than copied: if both materials stood at revision 3, copying the number would
    // hide that the contents changed. Assigning a material to itself leaves it as it was.
    ++revision_;
    return *this;
}

void Material::SetFloat(std::string_view property, float value) {
    properties_.SetFloat(property, value);
    ++revision_;
}

float Material::GetFloat(std::string_view property) const {
    // The test is on the pointer, not the value, so a material's own 0 hides a shader default of
    // 0.5.
    if (const float* own = properties_.FindFloat(property)) return *own;
    if (shader_)
        if (const float* fallback = shader_->defaults.FindFloat(property)) return *fallback;
    return 0.0f;
}

float Material::GetFloat(int propertyId) const {
    if (const float* own = properties_.FindFloat(propertyId)) return *own;
    if (shader_)
        if (const float* fallback = shader_->defaults.FindFloat(propertyId)) return *fallback;
    return 0.0f;
}

void Material::SetInt(std::string_view property, int value) {
    properties_.SetInt(property, value);
    ++revision_;
}

int Material::GetInt(std::string_view property) const {
    if (const int* own = properties_.FindInt(property)) return *own;
    if (shader_)
        if (const int* fallback = shader_->defaults.FindInt(property)) return *fallback;
    return 0;
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    properties_.SetColor(property, value);
    ++revision_;
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (const glm::vec4* own = properties_.FindColor(property)) return *own;
    if (shader_)
        if (const glm::vec4* fallback = shader_->defaults.FindColor(property)) return *fallback;
    // White is the neutral colour when multiplied, so an unset colour leaves a product unchanged.
    return glm::vec4(1.0f);
}

glm::vec4 Material::GetColor(int propertyId) const {
    if (const glm::vec4* own = properties_.FindColor(propertyId)) return *own;
    if (shader_)
        if (const glm::vec4* fallback = shader_->defaults.FindColor(propertyId)) return *fallback;
    return glm::vec4(1.0f);
}

glm::vec4 Material::MainColor() const {
    // Looked up once and kept, which spares later calls the lock and the hash in PropertyId.
    static const int kMainColor = PropertyId("_Color");
    return GetColor(kMainColor);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
    properties_.SetTexture(property, std::move(texture));
    ++revision_;
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view property) const {
    // An entry holding an empty shared_ptr is returned as it is and hides the shader's default
    // texture.
    if (const auto* own = properties_.FindTexture(property)) return *own;
    if (shader_)
        if (const auto* fallback = shader_->defaults.FindTexture(property)) return *fallback;
    return nullptr;
}

// Hands out a plain pointer and leaves the reference count alone. The caller gets no ownership, so
// the pointer must not outlive the entry's hold on the texture; GetTexture returns a share
// instead.
const Texture* Material::FindTexture(int propertyId) const {
    if (const auto* own = properties_.FindTexture(propertyId)) return own->get();
    if (shader_)
        if (const auto* fallback = shader_->defaults.FindTexture(propertyId))
            return fallback->get();
    return nullptr;
}

Tween TweenMaterialFloat(Component& owner, Material& material, std::string property, float to,
                         float duration) {
    TweenService& tweens = owner.GetWorld().Tweens();
    std::weak_ptr<Material> shared = material.weak_from_this();
    // Expired here means that no shared_ptr owns the material, as with one held by value. The
    // callbacks then keep its bare address, so the material must stay alive and in place for as
    // long as the tween can run.
    if (shared.expired()) {
        Material* target = &material;
        return tweens.To(
            owner, [target, property] { return target->GetFloat(property); },
            [target, property](float value) { target->SetFloat(property, value); }, to, duration);
    }
    // The callbacks hold a weak reference, so a running tween does not keep the material alive.
    // Once it is gone, reads give 0 and writes do nothing.
    return tweens.To(
        owner,
        [shared, property] {
            const auto target = shared.lock();
            return target ? target->GetFloat(property) : 0.0f;
        },
        [shared, property](float value) {
            if (const auto target = shared.lock()) target->SetFloat(property, value);
        },
        to, duration);
}

bool Material::HasProperty(std::string_view property) const {
    for (const MaterialProperties* block : {&properties_, shader_ ? &shader_->defaults : nullptr}) {
        if (!block) continue;
        // The type does not matter, and neither does the value: a stored 0 or an empty texture
        // counts, since the searches return pointers to entries.
        if (block->FindFloat(property) || block->FindInt(property) || block->FindColor(property) ||
            block->FindTexture(property))
            return true;
    }
    return false;
}

}  // namespace platform
