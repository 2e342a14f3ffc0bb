#pragma once
// A PNG file drawn as a picture of its own pixel size (one point per pixel) at the port's origin,
// through the port's linked-image record; the caller translates it where it belongs.
//
//   PNGArt art;
//   if (art.SetFile(path)) {
//       gPort->translate(centreX - art.GetWidth() / 2, centreY - art.GetHeight() / 2);
//       art.Draw(gPort, PMMatrix());
//   }

#include "IAdornmentShape.h"

#include <string>

class PNGArt {
public:
    // False (and nothing to draw) for a file that is not a PNG image.
    bool SetFile(const std::string& path);
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    void Draw(GraphicsPort* port, const PMMatrix& matrix) const;

private:
    std::string path_;
    int32_t width_ = 0, height_ = 0;
};
