#pragma once

#include <memory>
#include <string>

namespace eng {

// A picture file known by path and pixel size. The engine never decodes pixels; a renderer
// decodes them itself and may keep what it made in the renderer-data slot.
class Texture {
 public:
  Texture(std::string path, int pixelWidth, int pixelHeight)
      : path_(std::move(path)), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {}

  const std::string& getPath() const { return path_; }
  int getPixelsWide() const { return pixelWidth_; }
  int getPixelsHigh() const { return pixelHeight_; }

  const std::shared_ptr<void>& getRendererData() const { return rendererData_; }
  void setRendererData(std::shared_ptr<void> data) { rendererData_ = std::move(data); }

 private:
  std::string path_;
  int pixelWidth_;
  int pixelHeight_;
  std::shared_ptr<void> rendererData_;
};

}  // namespace eng
