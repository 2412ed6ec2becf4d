#pragma once

#include <memory>
#include <string>

namespace platform::web {

/// The page's canvas with a WebGL 2 context made current on it. Its drawing buffer follows the
/// canvas's size on the page times the screen's pixel density.
class WebCanvas {
public:
    /// `selector` names the canvas element ("#canvas"); nullptr with the reason in `error`
    /// when the browser gives no WebGL 2.
    static std::unique_ptr<WebCanvas> Create(const std::string& selector, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Sizes the drawing buffer to the canvas's size on the page; true when it changed.
    bool FollowPageSize();
    /// The most drawing-buffer pixels per CSS pixel (a phone's 3 or 4 would cost the frame
    /// rate more than the picture gains); applied at the next FollowPageSize.
    void SetDensityLimit(double limit) { densityLimit_ = limit; }
    /// Makes the canvas's context current again (after the browser has restored it).
    void MakeCurrent() const;
    /// True while the browser has taken the canvas's WebGL context away.
    bool ContextLost() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Drawing-buffer pixels per CSS pixel (the page's events come in CSS pixels).
    double PixelsPerCssPixel() const { return density_; }
    const std::string& Selector() const { return selector_; }
    /// The WebGL renderer's name as the browser reports it.
    std::string RendererName() const;

private:
    WebCanvas() = default;
    std::string selector_;
    int context_ = 0;
    int width_ = 0;
    int height_ = 0;
    double density_ = 1.0;
    double densityLimit_ = 2.0;
};

}  // namespace platform::web
