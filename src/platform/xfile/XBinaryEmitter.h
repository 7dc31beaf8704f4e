/*
 * Acts as the sink for XValueWalker: numbers are held back to form lists, everything else goes
 * straight to the caller's string.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xfile/XOutputObject.h"
#include "platform/xfile/XTemplateSet.h"
#include "platform/xfile/XValueWalker.h"

namespace platform {

// Writes templates and objects in the binary form; runs of numbers become integer and float
// lists.
class XBinaryEmitter : public XValueSink {
public:
    // Keeps references to the template set and the string, so both must outlive the emitter.
    XBinaryEmitter(const XTemplateSet& templates, std::string* out, bool doubles)
        : templates_(templates),
          out_(*out),
          doubles_(doubles)
    {}

    void WriteTemplate(const XTemplate& t);
    bool WriteObject(const XOutputObject& object, int depth, const XTemplate* parent = nullptr);
    const std::string& Error() const { return error_; }

    void Value(XType type, const XOutputValue& value) override;
    // Counted lists need no separators between elements or members.
    void ElementSeparator(bool, bool) override {}
    void MemberEnd(bool) override {}

private:
    void Token(std::uint16_t code);
    void Dword(std::uint32_t v);
    void Name(const std::string& name);
    void Guid(const XGuid& g);
    void Flush();

    const XTemplateSet& templates_;
    std::string& out_;
    bool doubles_;
    // Runs not yet written; Value never lets both be non-empty.
    std::vector<std::uint32_t> integers_;
    std::vector<double> reals_;
    std::string error_;
};

} // namespace platform
