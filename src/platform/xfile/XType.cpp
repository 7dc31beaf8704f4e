/*
 * Maps the basic member types to their keywords in X text and sorts them into integer and signed
 * kinds.
 */
#include "platform/xfile/XType.h"

namespace platform {

std::string_view XTypeKeyword(XType type)
{
    switch (type) {
        case XType::Word: return "WORD";
        case XType::Dword: return "DWORD";
        case XType::Float: return "FLOAT";
        case XType::Double: return "DOUBLE";
        case XType::Char: return "CHAR";
        case XType::Uchar: return "UCHAR";
        case XType::Byte: return "BYTE";
        case XType::Sword: return "SWORD";
        case XType::Sdword: return "SDWORD";
        // The one spelling written for strings, although the text lexer also accepts LPSTR,
        // CSTRING and UNICODE.
        case XType::String: return "STRING";
        // A record has no keyword; its declaration points to a template instead.
        case XType::Record: return "";
    }
    return "";
}

bool XTypeIsInteger(XType type)
{
    switch (type) {
        case XType::Word:
        case XType::Dword:
        case XType::Char:
        case XType::Uchar:
        case XType::Byte:
        case XType::Sword:
        case XType::Sdword: return true;
        default: return false;
    }
}

// Meant for integer kinds: FLOAT and DOUBLE give false too.
bool XTypeIsSigned(XType type)
{
    return type == XType::Char || type == XType::Sword || type == XType::Sdword;
}

} // namespace platform
