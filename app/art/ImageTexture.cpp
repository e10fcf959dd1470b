/*
 * Uploads a CPU image through Texture::FromRgba, with one flag choosing the filter and the wrap
 * mode together.
 */
#include "art/ImageTexture.h"

#include "engine/render/Texture.h"

std::shared_ptr<Texture> ToTexture(const PixelImage& image, bool repeat) {
    return Texture::FromRgba(image.width, image.height, image.rgba,
                             repeat ? TextureFilter::Trilinear : TextureFilter::Linear,
                             repeat ? TextureWrap::Repeat : TextureWrap::Clamp);
}
