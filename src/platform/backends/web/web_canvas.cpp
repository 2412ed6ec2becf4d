#include "platform/backends/web/web_canvas.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

namespace platform::web {

std::unique_ptr<WebCanvas> WebCanvas::Create(const std::string& selector, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws every picture offscreen (multisampled there) and copies the screen
    // picture to the canvas: the canvas itself needs no depth and no multisampling (a copy
    // into a multisampled canvas is not allowed).
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    // The page keeps showing the last frame once a run has ended (and a page screenshot reads
    // what is shown); the copy this costs is small beside the offscreen frame.
    attributes.preserveDrawingBuffer = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        error = "the browser gives no WebGL 2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->context_ = static_cast<int>(context);
    canvas->FollowPageSize();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::FollowPageSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    density_ = std::clamp(emscripten_get_device_pixel_ratio(), 0.25, std::max(densityLimit_, 0.25));
    const int width = std::max(16, static_cast<int>(std::lround(cssWidth * density_)));
    const int height = std::max(16, static_cast<int>(std::lround(cssHeight * density_)));
    if (width == width_ && height == height_) return false;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);
    return true;
}

void WebCanvas::MakeCurrent() const {
    emscripten_webgl_make_context_current(context_);
}

bool WebCanvas::ContextLost() const {
    return emscripten_is_webgl_context_lost(context_) != 0;
}

std::string WebCanvas::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("WebGL 2 (") + (name ? name : "unknown") + ")";
}

}  // namespace platform::web
