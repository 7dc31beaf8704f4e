#include "platform/xfile/XWriter.h"

#include "platform/xfile/XParser.h"

namespace platform {

XWriter::XWriter() : templates_(XTemplateSet::Standard()) {}

XWriter::XWriter(XTemplateSet templates) : templates_(std::move(templates)) {}

bool XWriter::RegisterTemplates(std::string_view xfile, std::string* error) {
    return ParseTemplatesInto(xfile, &templates_, error);
}

bool XWriter::DeclareTemplate(std::string_view name) {
    if (!templates_.FindByName(name)) return false;
    declared_.emplace_back(name);
    return true;
}

void XWriter::AddObject(XOutputObject object) { objects_.push_back(std::move(object)); }

bool XWriter::WriteText(std::string*, std::string* error) const {
    if (error) *error = "not implemented yet";
    return false;
}

bool XWriter::WriteBinary(std::string*, std::string* error, bool) const {
    if (error) *error = "not implemented yet";
    return false;
}

bool XWriter::WriteFile(const std::string&, std::string* error) const {
    if (error) *error = "not implemented yet";
    return false;
}

}  // namespace platform
