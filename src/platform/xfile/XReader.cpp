#include "platform/xfile/XReader.h"

#include "platform/FileBytes.h"
#include "platform/xfile/XParser.h"

namespace platform {

XReader::XReader()
    : templates_(XTemplateSet::Standard())
{}

XReader::XReader(XTemplateSet templates)
    : templates_(std::move(templates))
{}

core::Status XReader::RegisterTemplates(std::string_view xfile)
{
    return ParseTemplatesInto(xfile, &templates_);
}

XReadOutcome XReader::ReadFile(const std::string& path) const
{
    const core::Outcome<std::string> bytes = ReadFileText(path, limits_.maxFileBytes);
    if (!bytes) return core::Fail(path + ": " + bytes.Reason());
    return ParseXFile(bytes.Value(), path, templates_, limits_);
}

XReadOutcome XReader::ReadMemory(std::string_view bytes, std::string_view sourceName) const
{
    return ParseXFile(bytes, sourceName, templates_, limits_);
}

} // namespace platform
