/*
 * Walks the hierarchy with a queue: children join at the back while nodes leave from the front, so
 * a shallower match wins over a deeper one.
 */
#include "utility/transform_find_deep.h"

#include <deque>

namespace Varnock {

platform::Transform* TransformExtension::FindDeep(platform::Transform& parent,
                                                  std::string_view name) {
    std::deque<platform::Transform*> queue{&parent};
    while (!queue.empty()) {
        platform::Transform* at = queue.front();
        queue.pop_front();
        if (at->Name() == name) return at;
        for (platform::Transform* child : at->Children()) queue.push_back(child);
    }
    return nullptr;
}

}  // namespace Varnock
