#pragma once
// Pictures of the sample world drawn in code: filled boxes, frames, gradients
// and text in a small block font of its own, written as BMP or TGA.
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

class SamplePicture {
public:
    SamplePicture(int width, int height, uint32_t argb = 0xFF000000u);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }

    void Fill(int x, int y, int w, int h, uint32_t argb);
    // A one-pixel frame around the box.
    void Frame(int x, int y, int w, int h, uint32_t argb);
    // From `top` at the first row to `bottom` at the last.
    void VerticalGradient(uint32_t top, uint32_t bottom);
    // Upper-case letters, digits and a few signs in 5 x 7 cells, `scale`
    // pixels a dot; lower-case letters are drawn as upper-case.
    void Text(int x, int y, const std::string& text, uint32_t argb, int scale = 1);
    // The text centred in the picture.
    void CentredText(const std::string& text, uint32_t argb, int scale = 1);
    static int TextWidth(const std::string& text, int scale = 1);

    std::string Bmp() const;  // 24 bits
    std::string Tga() const;  // 32 bits with alpha

private:
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

// A button picture: a raised box with its label; the three states differ in
// shade so a pointer over it and a press show.
enum class SampleButtonState { Normal, Over, Pressed };
SamplePicture SampleButton(int width, int height, const std::string& label, SampleButtonState state);

}  // namespace sample
