/*
 * Runs the fixed sequence of a frame and leaves the drawing to virtual hooks. RenderFrame counts
 * the active post passes first, because that number decides how many pictures EnsureTargets must
 * provide and which pass writes to the screen. Each pass calls back into Blit, which records the
 * draw and then hands it to a hook. Records and pictures are kept between frames and reused.
 */
#include "platform/render_backend.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/devices/input.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/render/post_pass.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"
#include "platform/world.h"

namespace platform {

namespace {

// The active and enabled post pass at component index `index`, else nullptr.
PostPass* PassAt(const SceneObject& object, std::size_t index) {
    // The index must be below the current component count; nothing here checks it.
    Component& component = *object.Components()[index];
    if (component.Kind() != ComponentKind::PostPass) return nullptr;
    auto& pass = static_cast<PostPass&>(component);
    return pass.IsActiveAndEnabled() ? &pass : nullptr;
}

}  // namespace

void RenderBackend::CollectRenderers(Scene& scene, std::vector<Renderer*>& out) {
    const std::span<Renderer* const> registered = scene.GetWorld().Draws().Renderers();
    out.assign(registered.begin(), registered.end());
}

RenderBackend::RenderBackend() = default;
RenderBackend::~RenderBackend() = default;

std::shared_ptr<RenderTexture> RenderBackend::CreateRenderTexture(int width, int height,
                                                                  bool isScreen) {
    return std::make_shared<RenderTexture>(width, height, isScreen);
}

void RenderBackend::EnsureTargets(int width, int height, std::size_t passCount) {
    auto ensure = [&](std::shared_ptr<RenderTexture>& target, bool isScreen) {
        if (!target) {
            target = CreateRenderTexture(width, height, isScreen);
        } else if (target->Width() != width || target->Height() != height) {
            // Resized before the hook runs, so an override of ResizeRenderTexture already reads
            // the new size.
            target->Resize(width, height);
            ResizeRenderTexture(*target);
        }
    };
    ensure(screen_, true);
    ensure(cameraTarget_, false);
    // Passes draw into alternating pictures; the last one draws onto the screen.
    const std::size_t needed = passCount < 2 ? 0 : (passCount == 2 ? 1 : 2);
    // One pass needs no picture in between, two need one, and three or more share two. The list
    // never shrinks: entries past `needed` keep their old size until a frame with more passes uses
    // them again.
    if (passTargets_.size() < needed) passTargets_.resize(needed);
    for (std::size_t i = 0; i < needed; ++i) ensure(passTargets_[i], false);
}

void RenderBackend::RecordBlit(const RenderTexture& source, const RenderTexture& destination,
                               const Material* material) {
    // `blitCount_` is how many records belong to this frame, while `blits_` may hold more from
    // busier frames; it grows only when all are taken.
    if (blitCount_ == blits_.size()) blits_.emplace_back();
    BlitRecord& record = blits_[blitCount_++];
    // Plain pointers that own nothing, so they are good only while the pictures themselves exist.
    record.source = &source;
    record.destination = &destination;
    record.throughMaterial = material != nullptr;
    // Assigned in place: the record's storage is reused, so a steady frame copies the values
    // without allocating (a conditional expression here would make a temporary copy first).
    if (material)
        record.material = *material;
    else
        record.material = Material();
}

void RenderBackend::Blit(const std::shared_ptr<RenderTexture>& source,
                         const std::shared_ptr<RenderTexture>& destination) {
    if (!source || !destination) return;
    RecordBlit(*source, *destination, nullptr);
    CopyImage(*source, *destination);
}

void RenderBackend::Blit(const std::shared_ptr<RenderTexture>& source,
                         const std::shared_ptr<RenderTexture>& destination, Material& material) {
    if (!source || !destination) return;
    // Set before recording, so that the recorded copy of the material also names this source. The
    // caller's material keeps the change after the call.
    material.SetMainTexture(source);
    RecordBlit(*source, *destination, &material);
    DrawImage(*source, *destination, material);
}

void RenderBackend::RenderFrame(World& world) {
    ++frames_;
    // Forgets the last frame's blits without freeing their records, so Blits() covers the current
    // frame alone.
    blitCount_ = 0;
    const Input& input = world.GetInput();
    const int width = input.ScreenWidth();
    const int height = input.ScreenHeight();

    Camera* camera = world.GetScene().MainCamera();
    hadCamera_ = camera != nullptr;
    std::size_t passCount = 0;
    if (camera) {
        const SceneObject& object = camera->GetObject();
        for (std::size_t i = 0; i < object.Components().size(); ++i)
            if (PassAt(object, i)) ++passCount;
    }
    // Must come before the drawing below, which dereferences the camera's picture and the screen
    // without a check.
    EnsureTargets(width, height, passCount);
    BeginFrame(world, width, height);

    if (camera) {
        DrawScene(world, *camera, *cameraTarget_);
        DrawCanvases(world, camera, CanvasRenderMode::ScreenSpaceCamera, *cameraTarget_);
        if (passCount == 0) {
            CopyImage(*cameraTarget_, *screen_);
        } else {
            // The component list is read again at each step: a pass may add components.
            const SceneObject& object = camera->GetObject();
            std::size_t done = 0;
            // Stopping at `passCount` keeps a pass added during the loop from drawing after the
            // one that was given the screen.
            for (std::size_t i = 0; i < object.Components().size() && done < passCount; ++i) {
                PostPass* pass = PassAt(object, i);
                if (!pass) continue;
                // With four passes the pictures go camera to 0, 0 to 1, 1 to 0, then 0 to the
                // screen, so no pass reads the picture it writes.
                const auto& source = done == 0 ? cameraTarget_ : passTargets_[(done - 1) % 2];
                const auto& destination = done + 1 == passCount ? screen_ : passTargets_[done % 2];
                pass->OnRenderImage(*this, source, destination);
                ++done;
            }
        }
    }
    // Outside the camera branch, so overlays and the GUI are drawn even without a main camera, and
    // over the result of the post passes.
    DrawCanvases(world, nullptr, CanvasRenderMode::ScreenSpaceOverlay, *screen_);

    const std::span<const GuiCommand> commands = world.Ui().RunImmediateGui(world);
    guiCommands_.assign(commands.begin(), commands.end());
    DrawImmediateGui(world, guiCommands_, *screen_);
    EndFrame(world);
}

}  // namespace platform
