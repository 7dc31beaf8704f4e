/*
 * Appends one object tree as indented text to a string the caller owns. WriteObject writes the
 * opening line, then XValueWalker checks the flat value list and calls back into Value,
 * ElementSeparator and MemberEnd, which add the values and separators; children follow by
 * recursion. After a failure the string keeps the partial object, and error_ holds the reason.
 */
#include "platform/xfile/XTextEmitter.h"

#include <charconv>
#include <string_view>

namespace platform {

namespace {

// The fewest digits that read back to the same value.
template <typename T>
void AppendReal(std::string& out, T v)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return;
    // Infinities and NaN contain 'n', so they get no ".0" below; 3 becomes 3.0, while 1e+20 stays
    // as it is.
    out.append(buf, end);
    // Whole numbers keep a decimal point: other readers take "1,0" for the decimal number 1.0.
    if (std::string_view(buf, static_cast<std::size_t>(end - buf)).find_first_of(".eEni") == std::string_view::npos)
        out += ".0";
}

} // namespace

void XTextEmitter::NewLine()
{
    out_ += '\n';
    out_.append(static_cast<std::size_t>(indent_), ' ');
}

bool XTextEmitter::WriteObject(const XOutputObject& object, int indent, int depth, const XTemplate* parent)
{
    std::string pad(static_cast<std::size_t>(indent), ' ');
    if (object.reference) {
        if (parent && parent->restriction == XRestriction::Closed) {
            error_ = "template " + parent->name + " does not allow children";
            return false;
        }
        out_ += pad + "{ " + object.name;
        if (!object.guid.IsZero()) out_ += (object.name.empty() ? "" : " ") + object.guid.Format();
        out_ += " }\n";
        return true;
    }
    // XWriter starts at depth 1, so 64 levels pass and the 65th fails.
    if (depth > 64) {
        error_ = "objects nested too deeply";
        return false;
    }
    const XTemplate* t = templates_.FindByName(object.templateName);
    if (!t) {
        error_ = "unknown template '" + object.templateName + "'";
        return false;
    }
    if (parent && !parent->Allows(*t)) {
        error_ = "template " + parent->name + " does not allow a child of template " + t->name;
        return false;
    }
    out_ += pad + object.templateName;
    if (!object.name.empty()) out_ += ' ' + object.name;
    out_ += " {";
    // Must precede the first NewLine of this object. Children overwrite it, but by then only the
    // closing brace is left, and that uses pad.
    indent_ = indent + 1;
    if (!object.guid.IsZero()) {
        NewLine();
        out_ += object.guid.Format();
    }
    if (!t->members.empty()) NewLine();
    XValueWalker walker(object.values, this);
    if (!walker.Walk(*t)) {
        error_ = object.templateName + (object.name.empty() ? "" : " " + object.name) + ": " + walker.Error();
        return false;
    }
    // The walker leaves the line open after the last member; close it.
    while (!out_.empty() && out_.back() == ' ')
        out_.pop_back();
    // Without members the line still ends in '{' or the GUID and needs its newline; after a
    // member, stripping the indentation has already exposed one.
    if (out_.back() != '\n') out_ += '\n';
    for (const XOutputObject& child : object.children)
        if (!WriteObject(child, indent + 1, depth + 1, t)) return false;
    out_ += pad + "}\n";
    return true;
}

// The alternative held decides the spelling, since the walker has already converted the value to
// its member's type. It also refuses strings with a double quote, so nothing is escaped here.
void XTextEmitter::Value(XType, const XOutputValue& value)
{
    if (auto* u = std::get_if<std::uint32_t>(&value))
        out_ += std::to_string(*u);
    else if (auto* i = std::get_if<std::int32_t>(&value))
        out_ += std::to_string(*i);
    else if (auto* f = std::get_if<float>(&value))
        AppendReal(out_, *f);
    else if (auto* d = std::get_if<double>(&value))
        AppendReal(out_, *d);
    else
        out_ += '"' + std::get<std::string>(value) + '"';
}

void XTextEmitter::ElementSeparator(bool topLevel, bool recordElement)
{
    out_ += ',';
    if (topLevel && recordElement) NewLine();
}

void XTextEmitter::MemberEnd(bool topLevel)
{
    out_ += ';';
    if (topLevel) NewLine();
}

} // namespace platform
