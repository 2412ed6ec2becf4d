#include "level_content/item_pool.h"

#include <algorithm>

#include "level_content/item.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

platform::SceneObject& ItemPool::Take(platform::Scene& scene, const platform::TemplateRef& recipe,
                                      platform::Transform& parent) {
    Kind& kind = KindOf(*recipe);
    while (kind.offeredHead < kind.offered.size()) {
        platform::SceneObject* object = kind.offered[kind.offeredHead++].Get();
        Item* item = object ? object->GetComponent<Item>() : nullptr;
        if (!item) continue;
        // Children keep the layout's order: the reused item goes behind those placed so far.
        platform::Transform& transform = object->GetTransform();
        if (transform.Parent() == &parent)
            transform.SetAsLastSibling();
        else
            transform.SetParent(&parent, false);
        item->StopForIdle();
        item->ResetForReuse();
        return *object;
    }
    // First in, first out: items go idle roughly in the order they were made, and waking them
    // in that order keeps the engine's update lists cheap to insert into.
    while (kind.head < kind.idle.size()) {
        platform::SceneObject* object = kind.idle[kind.head++].Get();
        if (kind.head == kind.idle.size()) {
            kind.idle.clear();
            kind.head = 0;
        }
        if (!object) continue;
        Item* item = object->GetComponent<Item>();
        if (!item) continue;
        object->GetTransform().SetParent(&parent, false);
        object->SetActive(true);
        item->ResetForReuse();
        return *object;
    }
    const std::size_t objectsBefore = scene.ObjectCount();
    const std::size_t engineObjectsBefore = platform::Object::LiveCount();
    platform::SceneObject& made = scene.Instantiate(*recipe, &parent);
    objectsPerItem_ = std::max(objectsPerItem_, scene.ObjectCount() - objectsBefore);
    engineObjectsPerItem_ =
        std::max(engineObjectsPerItem_, platform::Object::LiveCount() - engineObjectsBefore);
    if (Item* item = made.GetComponent<Item>()) item->madeFrom = recipe.get();
    // Room for every item of the kind to be idle at once: an item leaving play in a frame never
    // allocates.
    if (++kind.made > kind.idle.capacity())
        kind.idle.reserve(std::max(kind.made, 2 * kind.idle.capacity()));
    return made;
}

void ItemPool::Offer(Item& item) {
    if (item.madeFrom) KindOf(*item.madeFrom).offered.emplace_back(item.GetObject());
}

void ItemPool::GiveUnused(platform::Transform& holder) {
    for (Kind& kind : kinds_) {
        for (; kind.offeredHead < kind.offered.size(); ++kind.offeredHead)
            if (platform::SceneObject* object = kind.offered[kind.offeredHead].Get())
                if (Item* item = object->GetComponent<Item>()) Give(*item, holder);
        kind.offered.clear();
        kind.offeredHead = 0;
    }
}

void ItemPool::Give(Item& item, platform::Transform& holder) {
    platform::SceneObject& object = item.GetObject();
    object.SetActive(false);
    item.StopForIdle();
    object.GetTransform().SetParent(&holder, false);
    Kind& kind = KindOf(*item.madeFrom);
    if (kind.idle.size() == kind.idle.capacity() && kind.head > 0) {
        // Full of taken entries at the front: move the idle ones down instead of growing.
        kind.idle.erase(kind.idle.begin(),
                        kind.idle.begin() + static_cast<std::ptrdiff_t>(kind.head));
        kind.head = 0;
    }
    kind.idle.emplace_back(object);
}

std::size_t ItemPool::IdleCount() const {
    std::size_t count = 0;
    for (const Kind& kind : kinds_) count += kind.idle.size() - kind.head;
    return count;
}

std::size_t ItemPool::MadeCount() const {
    std::size_t count = 0;
    for (const Kind& kind : kinds_) count += kind.made;
    return count;
}

ItemPool::Kind& ItemPool::KindOf(const platform::ObjectTemplate& recipe) {
    for (Kind& kind : kinds_)
        if (kind.recipe == &recipe) return kind;
    return kinds_.emplace_back(Kind{&recipe, {}, {}, 0, 0, 0});
}
