/*
 * Formats a GUID as text and tests it for zero.
 */
#include "platform/xfile/XGuid.h"

#include <cstdio>

namespace platform {

std::string XGuid::Format() const
{
    // The result takes 38 characters and a terminator, so 64 bytes hold it.
    char buf[64];
    std::snprintf(buf, sizeof buf, "<%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X>", data1,
                  static_cast<unsigned>(data2), static_cast<unsigned>(data3), data4[0], data4[1], data4[2], data4[3],
                  data4[4], data4[5], data4[6], data4[7]);
    return buf;
}

bool XGuid::IsZero() const
{
    return *this == XGuid{};
}

} // namespace platform
