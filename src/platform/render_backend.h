#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/immediate_gui.h"

namespace platform {

class Camera;
class Renderer;
class Scene;
class World;

/// One picture drawn by a post pass, as recorded by the renderer.
struct BlitRecord {
    const RenderTexture* source = nullptr;
    const RenderTexture* destination = nullptr;
    /// False for a plain copy.
    bool throughMaterial = false;
    /// The material's values as they were when drawn (empty for a copy).
    Material material;
};

/// Draws a frame of the world. The frame is always the same sequence, whatever the back end:
///   1. the scene through the main camera into the camera's picture (DrawScene), then the
///      canvases that render through that camera (DrawCanvases, ScreenSpaceCamera);
///   2. the main camera's post passes, each drawing into the next picture, the last one onto
///      the screen (a plain copy when there is none);
///   3. the screen-overlay canvases (DrawCanvases, ScreenSpaceOverlay);
///   4. the immediate-mode GUI (every GuiBehaviour's OnGui, then DrawImmediateGui).
/// This class is also the headless back end: its drawing hooks do nothing, but the post passes
/// and the GUI run, and what they drew is recorded for the last frame. A real back end derives
/// from it and overrides the protected hooks; game code never sees the difference.
class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    virtual void RenderFrame(World& world);

    /// Copies `source` to `destination` unchanged (for post passes).
    void Blit(const std::shared_ptr<RenderTexture>& source,
              const std::shared_ptr<RenderTexture>& destination);
    /// Draws `source` to the whole of `destination` through `material`, whose "_MainTex"
    /// becomes `source`.
    void Blit(const std::shared_ptr<RenderTexture>& source,
              const std::shared_ptr<RenderTexture>& destination, Material& material);

    /// Whether anybody sees the pictures: false on the headless back end, true on a real one.
    /// Work that only changes how things look (posing a body) is left out where nobody sees
    /// it; a test of such work turns this on.
    bool LooksSeen() const { return looksSeen_; }
    void SetLooksSeen(bool seen) { looksSeen_ = seen; }

    /// Frames drawn so far.
    std::uint64_t FrameCount() const { return frames_; }
    /// Whether the last frame had a main camera to draw through.
    bool LastFrameHadCamera() const { return hadCamera_; }
    /// What the post passes drew in the last frame, in order.
    std::span<const BlitRecord> Blits() const { return {blits_.data(), blitCount_}; }
    /// What the immediate-mode GUI drew in the last frame, in call order.
    std::span<const GuiCommand> GuiCommands() const { return guiCommands_; }

    /// The active and enabled renderers of the scene (mesh and line renderers), depth-first
    /// in hierarchy order, into `out` (cleared first; its storage is reused). Read from the
    /// world's DrawRegistry, not from the scene.
    static void CollectRenderers(Scene& scene, std::vector<Renderer*>& out);

    /// The pictures of the frame: the camera's and the screen.
    const std::shared_ptr<RenderTexture>& CameraTarget() const { return cameraTarget_; }
    const std::shared_ptr<RenderTexture>& ScreenTarget() const { return screen_; }

protected:
    virtual void BeginFrame(World& /*world*/, int /*width*/, int /*height*/) {}
    virtual void DrawScene(World& /*world*/, Camera& /*camera*/, RenderTexture& /*target*/) {}
    /// `camera` is the main camera for ScreenSpaceCamera canvases, nullptr for overlays.
    virtual void DrawCanvases(World& /*world*/, Camera* /*camera*/, CanvasRenderMode /*mode*/,
                              RenderTexture& /*target*/) {}
    virtual void CopyImage(const RenderTexture& /*source*/, RenderTexture& /*destination*/) {}
    virtual void DrawImage(const RenderTexture& /*source*/, RenderTexture& /*destination*/,
                           const Material& /*material*/) {}
    virtual void DrawImmediateGui(World& /*world*/, std::span<const GuiCommand> /*commands*/,
                                  RenderTexture& /*screen*/) {}
    virtual void EndFrame(World& /*world*/) {}
    /// Makes a picture the back end can draw into; override to attach GPU resources.
    virtual std::shared_ptr<RenderTexture> CreateRenderTexture(int width, int height,
                                                               bool isScreen);
    /// Called when a picture changed size (after RenderTexture::Resize).
    virtual void ResizeRenderTexture(RenderTexture& /*texture*/) {}

private:
    void EnsureTargets(int width, int height, std::size_t passCount);
    // Notes a blit in the frame's list (reusing its storage); `material` is null for a copy.
    void RecordBlit(const RenderTexture& source, const RenderTexture& destination,
                    const Material* material);

    std::uint64_t frames_ = 0;
    bool hadCamera_ = false;
    bool looksSeen_ = false;
    std::shared_ptr<RenderTexture> cameraTarget_;
    std::shared_ptr<RenderTexture> screen_;
    std::vector<std::shared_ptr<RenderTexture>> passTargets_;
    std::vector<BlitRecord> blits_;
    std::size_t blitCount_ = 0;
    std::vector<GuiCommand> guiCommands_;
};

}  // namespace platform
