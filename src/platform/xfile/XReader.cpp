/*
 * Gives XReader its ways in: a file is first loaded into memory, then takes the same path through
 * ParseXFile as bytes already there. Both reads use the reader's templates and limits, so
 * registration and SetLimits affect later reads only.
 */
#include "platform/xfile/XReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    XParseResult result;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        result.code = kNotFound;
        result.error = path + ": cannot open: " + std::strerror(errno);
        return result;
    }
    std::string bytes;
    char chunk[65536];
    std::size_t got = 0;
    bool tooBig = false;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        // Tested before appending, so the buffer never grows past the limit.
        if (bytes.size() + got > limits_.maxFileBytes) {
            tooBig = true;
            break;
        }
        bytes.append(chunk, got);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and
    // must be asked before the file is closed.
    bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (tooBig || readError) {
        result.code = kFail;
        result.error = path + (tooBig ? ": file larger than the limit" : ": read error");
        return result;
    }
    return ParseXFile(bytes, path, templates_, limits_);
}

XParseResult XReader::ReadMemory(std::string_view bytes, std::string_view sourceName) const
{
    return ParseXFile(bytes, sourceName, templates_, limits_);
}

} // namespace platform
