/*
 * Collects templates, the names to declare and objects, then renders them all on request. Writing
 * changes none of this state, so the same content can be written repeatedly and in both forms.
 * Objects are checked against their templates only while being written.
 */
#include "platform/xfile/XWriter.h"

#include "platform/AtomicFile.h"
#include "platform/xfile/XBinaryEmitter.h"
#include "platform/xfile/XParser.h"
#include "platform/xfile/XTextEmitter.h"

namespace platform {

XWriter::XWriter()
    : templates_(XTemplateSet::Standard())
{}

// The given set replaces the standard templates rather than adding to them.
XWriter::XWriter(XTemplateSet templates)
    : templates_(std::move(templates))
{}

core::Status XWriter::RegisterTemplates(std::string_view xfile)
{
    return ParseTemplatesInto(xfile, &templates_);
}

// The name must already be known, so register its template first. This check lets both write
// methods dereference FindByName without a test. Declaring a name twice writes it twice.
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

core::Outcome<std::string> XWriter::WriteText() const
{
    std::string text = "xof 0303txt 0032\n";
    for (const std::string& name : declared_) {
        text += templates_.FindByName(name)->DeclarationText();
        text += '\n';
    }
    XTextEmitter emitter(templates_, &text);
    for (const XOutputObject& object : objects_)
        if (!emitter.WriteObject(object, 0, 1)) return core::Fail(emitter.Error());
    return text;
}

// The header's last field and the emitter's float size both follow doubles and must agree.
core::Outcome<std::string> XWriter::WriteBinary(bool doubles) const
{
    std::string data = doubles ? "xof 0303bin 0064" : "xof 0303bin 0032";
    XBinaryEmitter emitter(templates_, &data, doubles);
    for (const std::string& name : declared_)
        emitter.WriteTemplate(*templates_.FindByName(name));
    for (const XOutputObject& object : objects_)
        if (!emitter.WriteObject(object, 1)) return core::Fail(emitter.Error());
    return data;
}

core::Status XWriter::WriteFile(const std::string& path, Form form) const
{
    // The content is complete before the file is touched, so an object that fails leaves path as
    // it was.
    const core::Outcome<std::string> bytes = form == Form::Binary ? WriteBinary() : WriteText();
    if (!bytes) return core::Fail(bytes.Reason());
    return WriteFileAtomically(path, bytes.Value());
}

} // namespace platform
