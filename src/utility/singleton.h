#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "utility/type_name.h"

/// Base of a component class T that has one globally reachable instance:
/// `class Music : public Singleton<Music> { ... };`.
///
/// Instance finds the live T in the scene or, when there is none, creates one on a new object
/// named "<T> (Singleton)" that survives scene loads. Once the application has begun to quit,
/// or once any T has been destroyed (a duplicate too), Instance answers nullptr with a warning
/// for the rest of the run. A T that overrides OnDestroy or OnApplicationQuit calls the base.
template <class T>
class Singleton : public platform::Component {
public:
    /// The one T of `scene`, found or created; nullptr (with a warning) once shutting down.
    static T* Instance(platform::Scene& scene) {
        if (m_ShuttingDown.load()) {
            platform::log::Warning("[Singleton] Instance '" + QualifiedTypeName<T>() +
                                   "' already destroyed. Returning null.");
            return nullptr;
        }
        // Recursive, so that a T whose creation asks for Instance finds itself, not a deadlock.
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        if (platform::IsMissing(m_Instance)) m_Instance = scene.FindFirst<T>();
        if (platform::IsMissing(m_Instance)) {
            platform::SceneObject& object = scene.CreateObject({});
            m_Instance = object.AddComponent<T>();
            object.SetName(QualifiedTypeName<T>() + " (Singleton)");
            scene.MarkSurvivesLoad(object);
        }
        return m_Instance.Get();
    }

    void OnApplicationQuit() override { m_ShuttingDown.store(true); }
    void OnDestroy() override { m_ShuttingDown.store(true); }

protected:
    Singleton() = default;

private:
    // One set per concrete type. The flag is read without the lock, hence atomic.
    static inline std::atomic<bool> m_ShuttingDown{false};
    static inline std::recursive_mutex m_Lock;
    static inline platform::Ref<T> m_Instance;
};
