#pragma once

#include <algorithm>
#include <cassert>
#include <variant>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/object_template.h"
#include "platform/core/scene_object.h"
#include "shared/asset.h"

/// An entry of an ObjectList: a scene object (by handle) or an object template.
class ObjectEntry {
public:
    ObjectEntry() = default;
    ObjectEntry(platform::Ref<platform::SceneObject> object) : value_(object) {}
    ObjectEntry(platform::SceneObject& object)
        : value_(platform::Ref<platform::SceneObject>(object)) {}
    ObjectEntry(platform::TemplateRef recipe) : value_(std::move(recipe)) {}

    /// The scene object, or nullptr (a template, or a destroyed object).
    platform::SceneObject* Object() const {
        const auto* object = std::get_if<platform::Ref<platform::SceneObject>>(&value_);
        return object ? object->Get() : nullptr;
    }
    /// The template, or nullptr.
    const platform::ObjectTemplate* Template() const {
        const auto* recipe = std::get_if<platform::TemplateRef>(&value_);
        return recipe ? recipe->get() : nullptr;
    }
    const platform::TemplateRef* TemplateRef() const {
        return std::get_if<platform::TemplateRef>(&value_);
    }
    bool operator==(const ObjectEntry& other) const { return value_ == other.value_; }

private:
    std::variant<platform::Ref<platform::SceneObject>, platform::TemplateRef> value_;
};

/// An ordered list of values with count, indexed read, add and remove.
template <class T>
class AssetList : public Asset {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const T& Get(int index) const {
        assert(index >= 0 && index < Count() && "list index out of range");
        return items_[static_cast<std::size_t>(index)];
    }
    void Add(T item) { items_.push_back(std::move(item)); }
    /// Removes the first entry equal to `item`; false when there is none.
    bool Remove(const T& item) {
        const auto found = std::find(items_.begin(), items_.end(), item);
        if (found == items_.end()) return false;
        items_.erase(found);
        return true;
    }
    void Clear() { items_.clear(); }
    const std::vector<T>& Items() const { return items_; }

private:
    std::vector<T> items_;
};

/// Scene objects or object templates (the level set is a list of level templates).
class ObjectList : public AssetList<ObjectEntry> {};
class IntList : public AssetList<int> {};
