/*
 * Turns the bytes of an X file into an XDocument, or a piece of X file text into additions to a
 * template set. One recursive-descent grammar, instantiated for each of the two lexers, peeks at a
 * token, picks a rule and hands values to an XDataBuilder. Names of templates are looked up as
 * they are read, so a template must be known before a member or an object uses it. A rule that
 * fails returns false up the whole call chain, and the message is then taken from the lexer.
 */
#include "platform/xfile/XParser.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/xfile/XBinaryLexer.h"
#include "platform/xfile/XDataBuilder.h"
#include "platform/xfile/XSource.h"
#include "platform/xfile/XTextLexer.h"

namespace platform {

namespace {

// Keeps integers of narrow types within their width, as the file's reader of record would.
void Narrow(XType type, std::uint32_t* v, std::size_t n)
{
    switch (type) {
        case XType::Word:
            for (std::size_t i = 0; i < n; ++i)
                v[i] &= 0xFFFFu;
            break;
        case XType::Uchar:
        case XType::Byte:
            for (std::size_t i = 0; i < n; ++i)
                v[i] &= 0xFFu;
            break;
        // The casts cut the value to 16 bits and then extend its sign, so 0xFFFF is stored as
        // 0xFFFFFFFF and 70000 as 4464.
        case XType::Sword:
            for (std::size_t i = 0; i < n; ++i)
                v[i] = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(v[i] & 0xFFFFu)));
            break;
        // Same with 8 bits: 0x80 is stored as 0xFFFFFF80.
        case XType::Char:
            for (std::size_t i = 0; i < n; ++i)
                v[i] = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(v[i] & 0xFFu)));
            break;
        default: break;
    }
}

// The grammar shared by both forms; Lexer is XTextLexer or XBinaryLexer.
template <class Lexer>
class Grammar {
public:
    Grammar(Lexer& lexer, XTemplateSet* templates, XDataBuilder* builder, const XReadLimits& limits)
        : lex_(lexer),
          templates_(templates),
          builder_(builder),
          limits_(limits)
    {}

    bool ParseFile()
    {
        for (;;) {
            switch (lex_.Peek()) {
                // A reference may name an object that comes later in the file, so references are
                // resolved once all objects have been built.
                case XTok::End: builder_->ResolveReferences(); return true;
                case XTok::Template:
                    if (!ParseTemplate()) return false;
                    break;
                case XTok::Comma:
                case XTok::Semicolon: lex_.Skip(); break;
                default:
                    if (lex_.Peek() != XTok::Name) return Fail("expected a template or a data object");
                    if (!ParseObject(nullptr, 1)) return false;
                    break;
            }
        }
    }

private:
    // Object names in the text form may start with a digit; template names may not, which
    // keeps stray numbers from reading as objects.
    static bool NameLike(XTok t)
    {
        if constexpr (std::is_same_v<Lexer, XTextLexer>)
            return t == XTok::Name || t == XTok::Integer || t == XTok::Float;
        else
            return t == XTok::Name;
    }

    bool Fail(const std::string& message) { return lex_.Fail(message); }

    // Consumes the token on a match and leaves it in place otherwise; what completes the message
    // "expected ...".
    bool Expect(XTok t, const char* what)
    {
        if (lex_.Peek() != t) return Fail(std::string("expected ") + what);
        lex_.Skip();
        return true;
    }

    bool ParseTemplate()
    {
        lex_.Skip();
        if (lex_.Peek() != XTok::Name) return Fail("expected a template name after 'template'");
        auto t = std::make_shared<XTemplate>();
        t->name = lex_.TakeName();
        if (!Expect(XTok::OBrace, "'{' after the template name")) return false;
        if (lex_.Peek() == XTok::Guid && !lex_.TakeGuid(&t->guid)) return false;
        // Members repeat until '}' or a restriction. The restriction has to be the last thing in
        // the body, so the loop ends after it.
        for (;;) {
            XTok tok = lex_.Peek();
            if (tok == XTok::CBrace) break;
            if (tok == XTok::OBracket) {
                if (!ParseRestriction(t.get())) return false;
                if (lex_.Peek() != XTok::CBrace) return Fail("expected '}' after the restriction");
                break;
            }
            if (!ParseMember(t.get())) return false;
        }
        lex_.Skip();
        // Finish runs when the member list is complete, before the depth check and before the set
        // receives the template. As the template is added last, its members cannot refer to the
        // declaration still being read, and one that nests too deeply is not added.
        t->Finish();
        // ReadRecord calls itself for nested templates, so this limit also bounds the stack used
        // for reading values.
        if (static_cast<std::size_t>(t->NestingDepth()) > limits_.maxDepth)
            return Fail("template " + t->name + " nests templates too deeply");
        templates_->Add(std::move(t));
        return true;
    }

    bool ParseMember(XTemplate* t)
    {
        XMemberDecl m;
        bool array = false;
        if (lex_.Peek() == XTok::Array) {
            array = true;
            lex_.Skip();
        }
        XTok tok = lex_.Peek();
        if (tok == XTok::Type) {
            m.type = lex_.PeekedType();
            lex_.Skip();
        } else if (tok == XTok::Name) {
            std::string_view typeName = lex_.TakeName();
            m.type = XType::Record;
            m.record = templates_->FindByName(typeName);
            if (!m.record) return Fail("unknown template '" + std::string(typeName) + "' in a member");
        } else {
            return Fail("expected a member type, '[' or '}' in template " + t->name);
        }
        if (lex_.Peek() == XTok::Name) m.name = lex_.TakeName();
        // One pair of brackets per dimension. Brackets are accepted with or without the array
        // keyword, but the keyword without brackets is an error.
        while (lex_.Peek() == XTok::OBracket) {
            lex_.Skip();
            if (!ParseDimension(*t, &m)) return false;
            if (!Expect(XTok::CBracket, "']' after an array size")) return false;
        }
        if (array && m.dimensions.empty()) return Fail("array member " + m.name + " without a size");
        if (!Expect(XTok::Semicolon, "';' after a member")) return false;
        t->members.push_back(std::move(m));
        return true;
    }

    bool ParseDimension(const XTemplate& t, XMemberDecl* m)
    {
        XDimension d;
        XTok tok = lex_.Peek();
        if (tok == XTok::Integer) {
            if (!lex_.ReadIntegers(&d.constant, 1)) return false;
        } else if (tok == XTok::Name) {
            std::string_view sizeName = lex_.TakeName();
            // The member being parsed joins t only after its dimensions, so the search covers
            // earlier members alone. ReadRecord depends on this: the size must already be stored
            // when the array is reached. It must also be a single integer, because just one word
            // is read back. The negative index is tested first, before it could be used as a
            // subscript.
            d.memberIndex = t.FindMember(sizeName);
            if (d.memberIndex < 0 || t.members[d.memberIndex].IsArray() ||
                !XTypeIsInteger(t.members[d.memberIndex].type))
                return Fail("array size '" + std::string(sizeName) + "' must name an earlier integer member");
        } else {
            return Fail("expected an array size");
        }
        m->dimensions.push_back(d);
        return true;
    }

    bool ParseRestriction(XTemplate* t)
    {
        lex_.Skip();
        if (lex_.Peek() == XTok::Dot) {
            // The ellipsis arrives as three separate Dot tokens.
            for (int i = 0; i < 3; ++i)
                if (!Expect(XTok::Dot, "'...' in an open template")) return false;
            t->restriction = XRestriction::Open;
            return Expect(XTok::CBracket, "']' after '...'");
        }
        t->restriction = XRestriction::Restricted;
        for (;;) {
            if (lex_.Peek() != XTok::Name) return Fail("expected a template name in the restriction");
            t->allowedNames.emplace_back(lex_.TakeName());
            // A name without a GUID still adds a zero GUID, which keeps allowedNames and
            // allowedGuids the same length with matching indexes.
            XGuid g;
            if (lex_.Peek() == XTok::Guid && !lex_.TakeGuid(&g)) return false;
            t->allowedGuids.push_back(g);
            if (lex_.Peek() == XTok::Comma) {
                lex_.Skip();
                continue;
            }
            return Expect(XTok::CBracket, "',' or ']' in the restriction");
        }
    }

    bool ParseObject(XDataObject* parent, std::size_t depth)
    {
        // Top-level objects have depth 1, and each level of children adds one.
        if (depth > limits_.maxDepth) return Fail("objects nested deeper than " + std::to_string(limits_.maxDepth));
        // Taken before the name is consumed, so that the offset marks the template name. Both
        // callers have already checked that a Name token is next.
        std::size_t offset = lex_.Offset();
        std::string_view templateName = lex_.TakeName();
        const XTemplate* t = templates_->FindByName(templateName);
        if (!t) return Fail("unknown template '" + std::string(templateName) + "'");
        if (parent && !parent->Template().Allows(*t))
            return Fail("template " + parent->TemplateName() + " does not allow a child of template " + t->name);
        std::string_view name;
        if (NameLike(lex_.Peek())) name = lex_.TakeName();
        if (!Expect(XTok::OBrace, "'{' after the object's template and name")) return false;
        XGuid guid;
        if (lex_.Peek() == XTok::Guid && !lex_.TakeGuid(&guid)) return false;
        // The order matters: Begin opens the object, ReadRecord appends its values, and FinishData
        // closes the data before any child is begun. Grow takes no object argument, so the values
        // of two objects must not interleave.
        XDataObject* object = builder_->Begin(t, name, guid, parent, offset);
        if (!ReadRecord(*t)) return false;
        if (!builder_->FinishData(object)) return Fail("values do not fit template " + t->name);
        return ParseChildren(object, depth);
    }

    bool ParseChildren(XDataObject* object, std::size_t depth)
    {
        for (;;) {
            // Leftover commas and semicolons after the values or between children carry no meaning
            // here.
            lex_.SkipSeparators();
            XTok tok = lex_.Peek();
            if (tok == XTok::CBrace) {
                lex_.Skip();
                return true;
            }
            if (tok == XTok::OBrace) {
                if (!ParseReference(object)) return false;
            } else if (tok == XTok::Name) {
                // After the values, a bare name starts a nested object, while an opening brace
                // starts a reference.
                if (!ParseObject(object, depth + 1)) return false;
            } else if (tok == XTok::End) {
                return Fail("expected '}' to close " + object->TemplateName() + " before the end of the file");
            } else if (tok == XTok::Integer || tok == XTok::Float || tok == XTok::String) {
                return Fail("more values than template " + object->TemplateName() + " has members");
            } else {
                return Fail("expected a child object, a reference or '}' in " + object->TemplateName());
            }
        }
    }

    bool ParseReference(XDataObject* parent)
    {
        // Other restrictions are not tested for references, as the target may not have been read
        // yet and its template is then unknown.
        if (parent->Template().restriction == XRestriction::Closed)
            return Fail("template " + parent->TemplateName() + " does not allow children");
        lex_.Skip();
        std::string_view name;
        XGuid guid;
        if (NameLike(lex_.Peek())) name = lex_.TakeName();
        if (lex_.Peek() == XTok::Guid && !lex_.TakeGuid(&guid)) return false;
        // Either one is enough to find the target, but a reference with neither names nothing.
        if (name.empty() && guid.IsZero()) return Fail("expected a name or a GUID in a reference");
        if (!Expect(XTok::CBrace, "'}' after a reference")) return false;
        builder_->AddReference(parent, name, guid);
        return true;
    }

    // Appends one record to the builder, member by member, and calls itself through ReadValues and
    // ReadRecords for nested templates. With members nVertices, vertices[nVertices] of three
    // floats each and nFaces, and nVertices equal to 3, the offsets become 0, 1 and 10.
    bool ReadRecord(const XTemplate& t)
    {
        std::size_t start = builder_->Size();
        std::size_t n = t.members.size();
        // This runs once per element for arrays of varying records, so templates of up to 16
        // members use the stack and avoid an allocation each time.
        std::uint32_t small[16];
        std::vector<std::uint32_t> big;
        std::uint32_t* offsets = small;
        if (n > 16) {
            big.resize(n);
            offsets = big.data();
        }
        for (std::size_t i = 0; i < n; ++i) {
            const XMemberDecl& m = t.members[i];
            // Offsets count from the start of this record, not of the object, because a nested
            // record begins somewhere inside the object's data.
            offsets[i] = static_cast<std::uint32_t>(builder_->Size() - start);
            std::uint64_t count = 1;
            for (const XDimension& d : m.dimensions) {
                // A size given by a member is read back from the words just stored, after
                // narrowing. A negative one appears as a huge unsigned number and runs into the
                // check below.
                std::uint64_t size = d.memberIndex >= 0 ? builder_->WordAt(start + offsets[d.memberIndex]) : d.constant;
                count *= size;
                // Testing after each dimension stops a huge count before storage is grown for it
                // and keeps the product small for the next multiplication. Sizes 70000 and 70000
                // give 4900000000, which would wrap in 32 bits but is compared in full here. A
                // zero size gives an empty array.
                if (count > lex_.Remaining()) {
                    return Fail("array " + m.name + " of " + t.name + " has more elements (" + std::to_string(count) +
                                ") than the file has bytes left");
                }
            }
            if (!ReadValues(m, static_cast<std::size_t>(count))) return false;
        }
        return true;
    }

    // Reports a failed allocation through the lexer, so callers just return false.
    std::byte* Grow(std::size_t words)
    {
        std::byte* p = builder_->Grow(words);
        if (!p) Fail("out of memory");
        return p;
    }

    bool ReadValues(const XMemberDecl& m, std::size_t count)
    {
        switch (m.type) {
            case XType::Float: {
                // A float takes one word, so the lexer fills the object's storage directly with
                // the whole run.
                std::byte* p = Grow(count);
                return p && lex_.ReadFloats(reinterpret_cast<float*>(p), count);
            }
            case XType::Double:
                for (std::size_t i = 0; i < count; ++i) {
                    double d;
                    if (!lex_.ReadDouble(&d)) return false;
                    // A double takes two words but may start at any word, for example at byte 4
                    // after a single integer. The copy avoids an access that needs 8-byte
                    // alignment.
                    std::byte* p = Grow(2);
                    if (!p) return false;
                    std::memcpy(p, &d, 8);
                }
                return true;
            case XType::String:
                for (std::size_t i = 0; i < count; ++i) {
                    std::string s;
                    if (!lex_.ReadString(&s)) return false;
                    // The text goes to the builder and the record keeps just its index, so a
                    // string takes one word whatever its length.
                    std::uint32_t index = builder_->AddString(std::move(s));
                    std::byte* p = Grow(1);
                    if (!p) return false;
                    std::memcpy(p, &index, 4);
                }
                return true;
            case XType::Record: return ReadRecords(*m.record, count);
            default: {
                std::byte* p = Grow(count);
                if (!p) return false;
                // Integers are read at 32 bits and then cut to their type in place. This has to
                // happen before the next member is read, since it may use the value as a size:
                // 65539 in a Word becomes 3.
                auto* v = reinterpret_cast<std::uint32_t*>(p);
                if (!lex_.ReadIntegers(v, count)) return false;
                Narrow(m.type, v, count);
                return true;
            }
        }
    }

    bool ReadRecords(const XTemplate& t, std::size_t count)
    {
        // Such records hold no values, so there is nothing to read however many there are.
        if (t.LeafKind() == XLeafKind::Empty) return true;
        // Records of fixed size made up of floats are read in one run instead of one by one: 100
        // records of three floats become a single read of 300.
        if (t.FixedWords() >= 0 && t.LeafKind() == XLeafKind::Float) {
            std::uint64_t floats = std::uint64_t{count} * static_cast<std::uint64_t>(t.FixedWords());
            // ReadRecord compared the number of records with the bytes left, not the number of
            // floats. With 200 bytes left, 100 records pass that test but their 300 floats fail
            // this one.
            if (floats > lex_.Remaining()) return Fail("more values of " + t.name + " than the file has bytes left");
            std::byte* p = Grow(static_cast<std::size_t>(floats));
            return p && lex_.ReadFloats(reinterpret_cast<float*>(p), static_cast<std::size_t>(floats));
        }
        // Other records go one at a time, because each may have its own size, as when a face
        // starts with its number of corners.
        for (std::size_t e = 0; e < count; ++e)
            if (!ReadRecord(t)) return false;
        return true;
    }

    // Nothing here is owned; the caller keeps all four alive while the grammar runs.
    Lexer& lex_;
    XTemplateSet* templates_;
    XDataBuilder* builder_;
    const XReadLimits& limits_;
};

// Copies the error text out on failure, because the lexer that holds it is a local of ParseBody.
template <class Lexer>
bool RunGrammar(Lexer& lexer, XDocument* document, XTemplateSet* templates, const XReadLimits& limits,
                std::string* error)
{
    XDataBuilder builder(document);
    Grammar<Lexer> grammar(lexer, templates, &builder, limits);
    if (grammar.ParseFile()) return true;
    *error = lexer.Error();
    return false;
}

// The form is chosen once here, so the grammar needs no test per token. The template set is passed
// apart from the document, which lets ParseTemplatesInto supply its own.
bool ParseBody(const XSource& source, XDocument* document, XTemplateSet* templates, const XReadLimits& limits,
               std::string* error)
{
    if (source.format.binary) {
        XBinaryLexer lexer(source.body, source.format.floatBits, source.headerBytes);
        return RunGrammar(lexer, document, templates, limits, error);
    }
    XTextLexer lexer(source.body);
    return RunGrammar(lexer, document, templates, limits, error);
}

} // namespace

XReadOutcome ParseXFile(std::string_view file, std::string_view sourceName, const XTemplateSet& templates,
                        const XReadLimits& limits)
{
    XSource source;
    if (!source.Open(file, limits.maxFileBytes)) return core::Fail(std::string(sourceName) + ": " + source.error);
    auto document = std::make_unique<XDocument>();
    // Must come before parsing, which looks up names in the document's own set. Templates declared
    // in the file are added to that set, so the caller's stays unchanged.
    XDataBuilder::Describe(document.get(), sourceName, source.format, templates);
    std::string error;
    // On failure the half-built document is destroyed and the caller gets just the message,
    // prefixed with the source name.
    if (!ParseBody(source, document.get(), XDataBuilder::TemplatesOf(document.get()), limits, &error))
        return core::Fail(std::string(sourceName) + ": " + error);
    return document;
}

core::Status ParseTemplatesInto(std::string_view xfile, XTemplateSet* set)
{
    XReadLimits limits;
    XSource source;
    // Text without the header is taken whole as the body, so templates written in code can leave
    // it out.
    if (xfile.substr(0, 4) == "xof ") {
        if (!source.Open(xfile, limits.maxFileBytes)) return core::Fail(source.error);
    } else {
        source.body = xfile;
        source.headerBytes = 0;
    }
    // Data objects in the text are parsed and checked too, but they land in this document and are
    // dropped on return.
    XDocument scratch;
    // Parsing works on a copy that replaces the set only on success, so an error halfway leaves
    // the set as it was. The copy also lets new templates use those already registered.
    XTemplateSet templates = *set;
    std::string message;
    if (!ParseBody(source, &scratch, &templates, limits, &message)) return core::Fail(message);
    *set = std::move(templates);
    return {};
}

} // namespace platform
