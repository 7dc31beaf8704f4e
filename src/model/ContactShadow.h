#pragma once

#include <memory>

#include "platform/DeviceTexture.h"
#include "platform/Math.h"
#include "platform/RenderDevice.h"

// A soft dark patch on the floor under a character, so it stands on the floor rather than
// floats over the picture. It lies in the floor plane, so the camera's projection shrinks it
// with depth; drawn just before the character, it is covered by the same cut-outs.
class ContactShadow {
public:
    static constexpr float kRadius = 15;      // world units, for a character 65 units tall
    static constexpr float kDarkness = 0.55f; // alpha at the centre

    explicit ContactShadow(platform::RenderDevice* device);
    ~ContactShadow();
    ContactShadow(const ContactShadow&) = delete;
    ContactShadow& operator=(const ContactShadow&) = delete;

    // Leaves the device's states, transform and texture as it found them.
    void Draw(const platform::Vec3& feet);

private:
    bool MakeTexture();

    platform::RenderDevice* device_;
    std::unique_ptr<platform::DeviceTexture> texture_;
    bool tried_ = false;
};
