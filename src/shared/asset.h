#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// A design-time data asset: shared variables, signals, lists, records, catalogues. Assets
/// live in the registry for the whole run and keep their values across level loads.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Name() const { return name_; }

private:
    friend class AssetRegistry;
    std::string name_;
};

/// Owns every data asset for the whole run; components hold plain pointers to assets, which
/// stay valid until the registry goes (after the scene).
class AssetRegistry {
public:
    /// Creates an asset named `name`; the name must be new.
    template <class T, class... Args>
    T& Create(std::string name, Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        T& created = *asset;
        created.name_ = name;
        byName_[std::move(name)] = &created;
        assets_.push_back(std::move(asset));
        return created;
    }

    /// The asset named `name` if it exists and is a T, else nullptr.
    template <class T>
    T* Find(const std::string& name) const {
        const auto found = byName_.find(name);
        return found == byName_.end() ? nullptr : dynamic_cast<T*>(found->second);
    }

    /// The asset named `name`, created when missing.
    template <class T>
    T& GetOrCreate(const std::string& name) {
        if (T* existing = Find<T>(name)) return *existing;
        return Create<T>(name);
    }

    std::size_t Count() const { return assets_.size(); }

private:
    std::vector<std::unique_ptr<Asset>> assets_;
    std::map<std::string, Asset*> byName_;
};
