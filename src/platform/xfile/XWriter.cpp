#include "platform/xfile/XWriter.h"

#include "platform/AtomicFile.h"
#include "platform/xfile/XBinaryEmitter.h"
#include "platform/xfile/XParser.h"
#include "platform/xfile/XTextEmitter.h"

namespace platform {

XWriter::XWriter()
    : templates_(XTemplateSet::Standard())
{}

XWriter::XWriter(XTemplateSet templates)
    : templates_(std::move(templates))
{}

bool XWriter::RegisterTemplates(std::string_view xfile, std::string* error)
{
    return ParseTemplatesInto(xfile, &templates_, error);
}

bool XWriter::DeclareTemplate(std::string_view name)
{
    if (!templates_.FindByName(name)) return false;
    declared_.emplace_back(name);
    return true;
}

void XWriter::AddObject(XOutputObject object)
{
    objects_.push_back(std::move(object));
}

bool XWriter::WriteText(std::string* out, std::string* error) const
{
    std::string text = "xof 0303txt 0032\n";
    for (const std::string& name : declared_) {
        text += templates_.FindByName(name)->DeclarationText();
        text += '\n';
    }
    XTextEmitter emitter(templates_, &text);
    for (const XOutputObject& object : objects_) {
        if (!emitter.WriteObject(object, 0, 1)) {
            if (error) *error = emitter.Error();
            return false;
        }
    }
    *out = std::move(text);
    return true;
}

bool XWriter::WriteBinary(std::string* out, std::string* error, bool doubles) const
{
    std::string data = doubles ? "xof 0303bin 0064" : "xof 0303bin 0032";
    XBinaryEmitter emitter(templates_, &data, doubles);
    for (const std::string& name : declared_)
        emitter.WriteTemplate(*templates_.FindByName(name));
    for (const XOutputObject& object : objects_) {
        if (!emitter.WriteObject(object, 1)) {
            if (error) *error = emitter.Error();
            return false;
        }
    }
    *out = std::move(data);
    return true;
}

bool XWriter::WriteFile(const std::string& path, std::string* error, Form form) const
{
    std::string bytes;
    if (!(form == Form::Binary ? WriteBinary(&bytes, error) : WriteText(&bytes, error))) return false;
    const core::Status written = WriteFileAtomically(path, bytes);
    if (!written && error) *error = written.Reason();
    return written.Ok();
}

} // namespace platform
