/*
 * Encodes samples into a complete Ogg Vorbis stream in memory. Encode sets up the encoder, writes
 * the three header packets, feeds the samples in chunks and drains the finished packets after
 * each, then signals the end and writes out what is left. Drain carries data from the analysis
 * through the bitrate stage into Ogg pages. The library's structures live in one Encoder object,
 * which clears them when Encode returns.
 */
#include "sounds/SoundOgg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Tells the destructor how far setup got: when the format is refused, `info` alone has been
    // set up and is cleared.
    bool analysing = false;

    Encoder() { vorbis_info_init(&info); }
    ~Encoder()
    {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }
    // The library's structures point at one another, so a copy would refer to the first object's
    // parts and clear them a second time.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void Append(std::vector<std::uint8_t>& out, const ogg_page& page)
{
    // A page points into libogg's own storage, which later calls on the stream reuse, so its bytes
    // are copied at once.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

void Drain(Encoder& e, std::vector<std::uint8_t>& out)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is asked for here; packets come from the bitrate stage below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            // Gives out a page only when enough has gathered; the rest waits in the stream for
            // later packets or the final flush.
            while (ogg_stream_pageout(&e.stream, &page))
                Append(out, page);
        }
    }
}

} // namespace

std::vector<std::uint8_t> SoundOgg::Encode(const std::vector<float>& interleaved, int channels, int rate, float quality)
{
    Encoder e;
    if (channels < 1 || vorbis_encode_init_vbr(&e.info, channels, rate, quality) != 0) return {};
    vorbis_comment_init(&e.comment);
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 0x4B56); // fixed: the bytes must not change from run to run
    e.analysing = true;

    std::vector<std::uint8_t> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // Flushed rather than waiting for full pages, because Vorbis wants the audio to begin on a
    // fresh page after the headers.
    while (ogg_stream_flush(&e.stream, &page))
        Append(out, page);

    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kChunk = 4096;
    // 10000 frames go in as 4096, 4096 and 1808; draining after each chunk keeps the encoder's
    // backlog small.
    for (std::size_t first = 0; first < frames; first += kChunk) {
        std::size_t n = std::min(kChunk, frames - first);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] =
                    interleaved[(first + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        Drain(e, out);
    }
    // A count of 0 tells the encoder that the input has ended. Without it the last blocks would
    // stay inside and no packet would be marked as the end of the stream.
    vorbis_analysis_wrote(&e.dsp, 0);
    Drain(e, out);
    while (ogg_stream_flush(&e.stream, &page))
        Append(out, page);
    return out;
}
