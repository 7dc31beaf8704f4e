/*
 * Checks the 16-byte header of an X file and leaves body pointing at the plain bytes behind it.
 * Open tests the size limit and the header fields in order, then either views the caller's buffer
 * directly or has Inflate unpack the blocks into inflated and views that. The first failure sets
 * error and ends the work.
 */
#include "platform/xfile/XSource.h"

#include <zlib.h>

#include <cstdint>

namespace platform {

namespace {

bool Digits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Reads a little-endian 16-bit value: bytes 34 12 (hex) give 0x1234. The casts to unsigned char
// stop bytes of 0x80 and above from being sign-extended. The caller makes sure that at + 1 is in
// range.
std::uint16_t Word(std::string_view s, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

// Compressed files hold, after the header, the total size (32 bits), then blocks of at most
// 32 KiB of output: uncompressed size (16 bits), compressed size including the "CK" mark
// (16 bits), "CK", raw deflate data whose dictionary is the previous block's output.
bool Inflate(std::string_view in, std::size_t maxBytes, std::string* out, std::string* error)
{
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        *error = "cannot start decompression";
        return false;
    }
    std::size_t pos = 4;
    bool ok = true;
    while (ok && pos < in.size()) {
        // Six bytes are the two 16-bit sizes and the "CK" mark. Passing this test also keeps the
        // subtraction of 4 below from wrapping around.
        if (in.size() - pos < 6) {
            *error = "byte " + std::to_string(16 + pos) + ": compressed block header cut short";
            ok = false;
            break;
        }
        std::size_t size = Word(in, pos + 2);
        if (size < 2 || size > in.size() - pos - 4 || in[pos + 4] != 'C' || in[pos + 5] != 'K') {
            *error = "byte " + std::to_string(16 + pos) + ": expected a compressed block (\"CK\")";
            ok = false;
            break;
        }
        std::size_t start = out->size();
        // Output is appended, so the tail of out is the dictionary. With 40000 bytes written, it
        // is bytes 7232 to 39999. The first block gets none, which needs out to be empty on entry.
        std::size_t dict = std::min<std::size_t>(start, 32768);
        inflateReset(&z);
        if (dict > 0) {
            inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(out->data() + start - dict),
                                 static_cast<uInt>(dict));
        }
        // The resize may move the buffer. zlib has already copied the dictionary, and next_out is
        // taken only afterwards.
        out->resize(start + 65536);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + pos + 6));
        z.avail_in = static_cast<uInt>(size - 2);
        z.next_out = reinterpret_cast<Bytef*>(out->data() + start);
        z.avail_out = 65536;
        int r = inflate(&z, Z_SYNC_FLUSH);
        // Cuts the buffer back to what was really produced, so that the next block continues right
        // behind it.
        out->resize(start + (65536 - z.avail_out));
        if (r != Z_OK && r != Z_STREAM_END) {
            *error = "byte " + std::to_string(16 + pos) + ": compressed block is damaged";
            ok = false;
        } else if (out->size() > maxBytes) {
            *error = "decompressed data larger than the limit";
            ok = false;
        }
        // The size field counts from the "CK" mark, so a value of 10 means 8 bytes of deflate data
        // and a step of 14 to the next block.
        pos += 4 + size;
    }
    inflateEnd(&z);
    return ok;
}

} // namespace

bool XSource::Open(std::string_view file, std::size_t maxBytes)
{
    if (file.size() > maxBytes) {
        error = "file larger than the limit";
        return false;
    }
    if (file.size() < 16 || file.substr(0, 4) != "xof ") {
        error = "byte 0: expected the header \"xof 0303txt 0032\" (or bin, tzip, bzip)";
        return false;
    }
    std::string_view version = file.substr(4, 4);
    std::string_view kind = file.substr(8, 4);
    std::string_view bits = file.substr(12, 4);
    if (!Digits(version)) {
        error = "byte 4: expected a four-digit version such as 0303";
        return false;
    }
    format.majorVersion = (version[0] - '0') * 10 + (version[1] - '0');
    format.minorVersion = (version[2] - '0') * 10 + (version[3] - '0');
    if (kind == "txt " || kind == "tzip") {
        format.binary = false;
    } else if (kind == "bin " || kind == "bzip") {
        format.binary = true;
    } else {
        error = "byte 8: expected the form txt, bin, tzip or bzip";
        return false;
    }
    // The second letter is z only in tzip and bzip.
    format.compressed = kind[1] == 'z';
    if (bits != "0032" && bits != "0064") {
        error = "byte 12: expected the float size 0032 or 0064";
        return false;
    }
    format.floatBits = bits == "0064" ? 64 : 32;
    // For an uncompressed file this views the caller's buffer, which must outlive the use of body.
    body = file.substr(16);
    if (format.compressed) {
        if (!Inflate(body, maxBytes, &inflated, &error)) return false;
        // Set only after Inflate has finished, because growing inflated would leave an earlier
        // view dangling.
        body = inflated;
    }
    return true;
}

} // namespace platform
