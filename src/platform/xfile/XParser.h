#pragma once

#include <string>
#include <string_view>

#include "platform/xfile/XReader.h"
#include "platform/xfile/XTemplateSet.h"

namespace platform {

// Reads a whole X file (header included) into a document that starts with the given templates.
XReadOutcome ParseXFile(std::string_view file, std::string_view sourceName, const XTemplateSet& templates,
                        const XReadLimits& limits);

// Adds the templates declared in an X file (with or without its header) to set.
core::Status ParseTemplatesInto(std::string_view xfile, XTemplateSet* set);

} // namespace platform
