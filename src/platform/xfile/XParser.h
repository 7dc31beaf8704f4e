#pragma once

#include <string>
#include <string_view>

#include "platform/xfile/XReader.h"
#include "platform/xfile/XTemplateSet.h"

namespace platform {

// Adds the templates declared in an X file (with or without its header) to set.
bool ParseTemplatesInto(std::string_view xfile, XTemplateSet* set, std::string* error);

}  // namespace platform
