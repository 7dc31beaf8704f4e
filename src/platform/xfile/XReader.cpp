#include "platform/xfile/XReader.h"

#include "platform/xfile/XParser.h"

namespace platform {

XReader::XReader() : templates_(XTemplateSet::Standard()) {}

XReader::XReader(XTemplateSet templates) : templates_(std::move(templates)) {}

bool XReader::RegisterTemplates(std::string_view xfile, std::string* error) {
    return ParseTemplatesInto(xfile, &templates_, error);
}

XParseResult XReader::ReadFile(const std::string& path) const {
    XParseResult r;
    r.code = kUnsupported;
    r.error = path + ": not implemented yet";
    return r;
}

XParseResult XReader::ReadMemory(std::string_view, std::string_view sourceName) const {
    XParseResult r;
    r.code = kUnsupported;
    r.error = std::string(sourceName) + ": not implemented yet";
    return r;
}

}  // namespace platform
