/*
 * Turns files or memory blocks into documents by handing their bytes to ParseXFile along with the
 * reader's own templates and limits. Templates must be registered before the reads that need them,
 * because a read uses the set as it stands at that moment.
 */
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

bool XReader::RegisterTemplates(std::string_view xfile, std::string* error)
{
    return ParseTemplatesInto(xfile, &templates_, error);
}

XParseResult XReader::ReadFile(const std::string& path) const
{
    std::string bytes, error;
    if (const Result read = ReadFileText(path, limits_.maxFileBytes, &bytes, &error); Failed(read)) {
        XParseResult result;
        result.code = read;
        result.error = path + ": " + error;
        return result;
    }
    // bytes is destroyed when this returns, so the result must not keep views into it.
    return ParseXFile(bytes, path, templates_, limits_);
}

XParseResult XReader::ReadMemory(std::string_view bytes, std::string_view sourceName) const
{
    return ParseXFile(bytes, sourceName, templates_, limits_);
}

} // namespace platform
