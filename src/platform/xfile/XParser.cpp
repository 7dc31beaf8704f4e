#include "platform/xfile/XParser.h"

namespace platform {

bool ParseTemplatesInto(std::string_view, XTemplateSet*, std::string*) { return true; }

}  // namespace platform
