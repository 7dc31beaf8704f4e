/*
 * Builds cursors that the caller owns; each keeps references to the platform and device, which
 * must outlive it.
 */
#include "input/InputDevices.h"

#include "input/Cursor.h"

InputDevices::InputDevices(platform::Platform& platform)
    : platform_(platform)
{}

InputDevices::~InputDevices() = default;

std::unique_ptr<Cursor> InputDevices::CreateMouseCursor(platform::RenderDevice& device, bool exclusive)
{
    return std::make_unique<Cursor>(device, platform_, exclusive);
}
