/*
 * Records the textures and indexed draws that go through the device and sets up two fixed cameras.
 * A created texture holds only its size, while its address and middle pixel go into the device's
 * lists. A draw combines its vertices with the material and texture set last.
 */
#include "model/RecordingDevice.h"

#include <gtest/gtest.h>

namespace {

class RecordedTexture final : public platform::DeviceTexture {
public:
    RecordedTexture(std::uint32_t width, std::uint32_t height)
        : width_(width),
          height_(height)
    {}
    std::uint32_t Width() const override { return width_; }
    std::uint32_t Height() const override { return height_; }
    platform::PixelFormat Format() const override { return platform::PixelFormat::A8R8G8B8; }

private:
    std::uint32_t width_, height_;
};

} // namespace

// The caller owns the texture; texturesMade keeps a bare address, valid only as long as that owner
// keeps the texture.
std::unique_ptr<platform::DeviceTexture> RecordingDevice::CreateTexture(const platform::DecodedImage& image,
                                                                        std::string*)
{
    auto texture = std::make_unique<RecordedTexture>(image.info.width, image.info.height);
    texturesMade.push_back(texture.get());
    const std::vector<std::uint32_t> argb = platform::ToArgb(image);
    // In a 4 by 2 image this picks index 1 * 4 + 2 = 6. An image without pixels logs 0, so both
    // lists stay the same length.
    textureCentres.push_back(argb.empty() ? 0 : argb[image.info.height / 2 * image.info.width + image.info.width / 2]);
    return texture;
}

platform::Result RecordingDevice::DrawIndexedTriangles(const platform::MeshVertex* vertices, std::uint32_t vertexCount,
                                                       const std::uint32_t* indices, std::uint32_t indexCount)
{
    Draw draw;
    draw.material = material_;
    draw.texture = texture_;
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        // An index past the vertices would be a read out of bounds in a real device.
        EXPECT_LT(indices[i], vertexCount);
        // A bad index fails the test but is skipped, leaving this draw with fewer vertices than
        // indexCount.
        if (indices[i] < vertexCount) draw.vertices.push_back(vertices[indices[i]]);
    }
    draws.push_back(std::move(draw));
    return platform::kOk;
}

void RecordingDevice::UseTopView()
{
    // The view runs along -y, so the up vector must be another axis; +z puts larger z higher on
    // the screen.
    SetTransform(platform::TransformKind::View, platform::MatrixLookAtLH({0, 1000, 0}, {0, 0, 0}, {0, 0, 1}));
    // An orthographic projection: 1024 by 768 units fill the screen, and depths 1 to 2000 map to 0
    // to 1.
    platform::Matrix projection;
    projection.m[0][0] = 2.0f / 1024.0f;
    projection.m[1][1] = 2.0f / 768.0f;
    projection.m[2][2] = 1.0f / 1999.0f;
    projection.m[3][2] = -1.0f / 1999.0f;
    projection.m[3][3] = 1.0f;
    SetTransform(platform::TransformKind::Projection, projection);
}

void RecordingDevice::UseGameView()
{
    SetTransform(platform::TransformKind::View, platform::MatrixLookAtLH({0, 300, -600}, {0, 0, 0}, {0, 1, 0}));
    SetTransform(platform::TransformKind::Projection,
                 platform::MatrixPerspectiveFovLH(platform::kPi / 4, 1.0f, 1.0f, 9000.0f));
}
