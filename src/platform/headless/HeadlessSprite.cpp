/*
 * Records sprite draws in the device's log instead of drawing them. Draw works only between Begin
 * and End and inside a device scene; otherwise it fails and logs nothing. The transform set last
 * stays in force across batches, since neither Begin nor End resets it.
 */
#include "platform/headless/HeadlessSprite.h"

#include "platform/headless/HeadlessRenderDevice.h"

namespace platform {

Result HeadlessSprite::Begin(std::uint32_t)
{
    if (begun_) return kInvalidCall;
    begun_ = true;
    return kOk;
}

Result HeadlessSprite::SetTransform(const Matrix& transform)
{
    transform_ = transform;
    return kOk;
}

Result HeadlessSprite::Draw(const DeviceTexture* texture, const Rect* source, const Vec3* centre, const Vec3* position,
                            std::uint32_t colour)
{
    if (!begun_ || !texture || !device_->InScene()) return kInvalidCall;
    SpriteDrawRecord record;
    // Taken after the checks, so a refused draw uses up no order number.
    record.order = device_->MutableDraws().TakeOrder();
    record.texture = texture;
    record.source =
        source ? *source
               : Rect{0, 0, static_cast<std::int32_t>(texture->Width()), static_cast<std::int32_t>(texture->Height())};
    if (centre) record.centre = *centre;
    if (position) record.position = *position;
    record.transform = transform_;
    record.colour = colour;
    // Read for each draw, so a blend change within a batch shows in the log.
    record.blend = CurrentBlendState(device_->State());
    device_->MutableDraws().sprites.push_back(record);
    return kOk;
}

Result HeadlessSprite::End()
{
    if (!begun_) return kInvalidCall;
    begun_ = false;
    return kOk;
}

} // namespace platform
