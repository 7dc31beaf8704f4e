// Reads arbitrary bytes as an X file, walks everything a loader could ask for, and writes what
// was read back out and reads it again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/xfile/XFile.h"
#include "platform/xfile/XTreePrinter.h"

namespace {

// Declared ahead because the overloads call each other: a record touches its members, and a member
// of record type touches the records it holds.
void Touch(const platform::XRecord& record, int depth);

void Touch(const platform::XMember& m, int depth)
{
    // Indexed reads stop at 64 elements to bound the work on a long array; the two range loops
    // further down run over the full length.
    std::size_t n = m.Count() < 64 ? m.Count() : 64;
    for (std::size_t i = 0; i < n; ++i) {
        (void)m.Uint32(i);
        (void)m.Float(i);
        (void)m.Double(i);
        (void)m.String(i).size();
        // Top-level data starts at depth 0 and nested records are entered down to depth 8, which
        // bounds the recursion whatever the input nests.
        if (m.Type() == platform::XType::Record && depth < 8) Touch(m.Record(i), depth + 1);
    }
    // Volatile, so the compiler has to keep the additions and with them the reads of every
    // element.
    volatile float sink = 0;
    for (float f : m.Floats())
        sink = sink + f;
    for (std::uint32_t v : m.Uint32s())
        sink = sink + static_cast<float>(v);
    (void)m.Uint32(m.Count());
}

void Touch(const platform::XRecord& record, int depth)
{
    for (std::size_t i = 0; i < record.MemberCount(); ++i)
        Touch(record.Member(i), depth);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first call and shared by later inputs; 16 << 20 caps a file at 16,777,216
    // bytes.
    static const platform::XReader reader = [] {
        platform::XReader r;
        platform::XReadLimits limits;
        limits.maxFileBytes = 16 << 20;
        r.SetLimits(limits);
        return r;
    }();
    platform::XReadOutcome result =
        reader.ReadMemory(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!result.Ok()) return 0;
    const platform::XDocument& document = *result.Value();
    platform::XWriter writer(document.Templates());
    for (const platform::XDataObject* o : document.AllObjects()) {
        Touch(o->Data(), 0);
        for (const platform::XChild& c : o->Children())
            (void)c.Resolve();
        (void)document.FindByName(o->Name());
    }
    for (const platform::XDataObject* o : document.Objects())
        writer.AddObject(platform::XOutputObject::FromObject(*o));
    (void)platform::XTreePrinter::Summary(document);
    (void)platform::XTreePrinter::Tree(document, 4);
    if (const core::Outcome<std::string> text = writer.WriteText()) {
        // The outcome is dropped: a rewritten text that fails to read is not reported, only a
        // crash would show.
        platform::XReader again(document.Templates());
        (void)again.ReadMemory(text.Value(), "rewritten");
    }
    return 0;
}
