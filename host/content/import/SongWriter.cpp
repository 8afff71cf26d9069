/*
 * Encodes interleaved stereo floats into a music file, choosing the encoder by the suffix of the
 * path. MP3 goes to encodeMusicMp3; the other kinds share one FFmpeg path that opens encoder and
 * container, converts the samples block by block to the encoder's format, and writes out the
 * packets as they come. The FFmpeg objects are held by unique_ptr with the small deleters below,
 * so an early return on failure releases them too.
 */
#include "host/content/import/SongWriter.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "host/content/import/AudioDecoder.h"
#include "host/content/import/ClipMaker.h"

namespace host {
namespace {

struct OutputCloser {
    void operator()(AVFormatContext* f) const {
        // The file handle must be closed first: avformat_free_context does not close it, and `pb`
        // is gone once the context is freed. It is still null when a failure came before
        // avio_open.
        if (f->pb) avio_closep(&f->pb);
        avformat_free_context(f);
    }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct ResamplerFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

bool endsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    // The size test comes first because the subtraction would wrap round for a string shorter than
    // the suffix.
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

bool encodeWithFfmpeg(const std::vector<float>& stereo, const std::string& path, const char* encoderName,
                      std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec) return fail(std::string("FFmpeg has no encoder ") + encoderName);
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, nullptr, path.c_str()) < 0 || !raw)
        return fail("FFmpeg knows no container for " + path);
    // `out` owns the context and, through it, the stream; `raw` stays as a plain alias for the
    // calls below.
    std::unique_ptr<AVFormatContext, OutputCloser> out(raw);
    AVStream* st = avformat_new_stream(raw, nullptr);
    std::unique_ptr<AVCodecContext, CodecFreer> enc(avcodec_alloc_context3(codec));
    if (!st || !enc) return fail("out of memory");
    enc->sample_rate = kMusicRate;
    enc->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    // Takes the first sample format the encoder lists, so the conversion below must target
    // enc->sample_fmt and not assume 16-bit.
    enc->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    enc->bit_rate = 160000;
    enc->time_base = AVRational{1, kMusicRate};
    enc->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    // Some containers keep the codec's setup data in the file header. The encoder has to know this
    // before avcodec_open2, which produces that data.
    if (raw->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(enc.get(), codec, nullptr) < 0) return fail(std::string("cannot open the encoder ") + encoderName);
    if (avcodec_parameters_from_context(st->codecpar, enc.get()) < 0) return fail("cannot describe the stream");
    st->time_base = enc->time_base;
    if (avio_open(&raw->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot write " + path);
    if (avformat_write_header(raw, nullptr) < 0) return fail("cannot write the header of " + path);

    SwrContext* s = nullptr;
    AVChannelLayout layout = AV_CHANNEL_LAYOUT_STEREO;
    // Rate and layout are the same on both sides, so this changes the sample format alone and n
    // frames in give n frames out, which the loop below checks.
    if (swr_alloc_set_opts2(&s, &layout, enc->sample_fmt, kMusicRate, &layout, AV_SAMPLE_FMT_FLT, kMusicRate, 0,
                            nullptr) < 0 ||
        swr_init(s) < 0) {
        swr_free(&s);
        return fail("cannot convert the samples");
    }
    std::unique_ptr<SwrContext, ResamplerFreer> swr(s);
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    // PCM encoders report a frame size of 0, meaning any length will do, so a block size is chosen
    // here.
    const int frameSize = enc->frame_size > 0 ? enc->frame_size : 4096;
    auto drain = [&]() {
        while (avcodec_receive_packet(enc.get(), packet.get()) == 0) {
            // avformat_write_header may replace the stream's time base, so packet times are
            // converted from the encoder's.
            av_packet_rescale_ts(packet.get(), enc->time_base, st->time_base);
            packet->stream_index = st->index;
            if (av_interleaved_write_frame(raw, packet.get()) < 0) return false;
        }
        return true;
    };
    // Counts left and right pairs; an odd last sample is left out. With 10000 pairs and blocks of
    // 4096 the loop sends 4096, 4096 and 1808.
    const size_t frames = stereo.size() / 2;
    for (size_t at = 0; at < frames; at += size_t(frameSize)) {
        const int n = int(std::min(frames - at, size_t(frameSize)));
        // Unref also clears the fields, so they are set again for each block, before
        // av_frame_get_buffer, which sizes the buffer from them. A new buffer is needed because
        // the encoder may still hold the last one.
        av_frame_unref(frame.get());
        frame->nb_samples = n;
        frame->format = enc->sample_fmt;
        frame->sample_rate = kMusicRate;
        av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout);
        if (av_frame_get_buffer(frame.get(), 0) < 0) return fail("out of memory");
        const uint8_t* in = reinterpret_cast<const uint8_t*>(stereo.data() + at * 2);
        if (swr_convert(swr.get(), frame->data, n, &in, n) != n) return fail("cannot convert the samples");
        // The time base is one sample, so the position in pairs is the timestamp.
        frame->pts = int64_t(at);
        if (avcodec_send_frame(enc.get(), frame.get()) < 0 || !drain()) return fail("the encoder failed");
    }
    // A null frame tells the encoder that the input is over; the drain after it collects the
    // packets it was still holding, which must be written before the trailer.
    avcodec_send_frame(enc.get(), nullptr);
    if (!drain()) return fail("the encoder failed");
    if (av_write_trailer(raw) < 0) return fail("cannot finish " + path);
    return true;
}

}  // namespace

bool writeSong(const std::vector<float>& stereo, const std::string& path, std::string* error) {
    // The suffix test is case-sensitive: "a.MP3" falls through to the error.
    if (endsWith(path, ".mp3")) return encodeMusicMp3(stereo, path, error, 160);
    if (endsWith(path, ".ogg")) return encodeWithFfmpeg(stereo, path, "libvorbis", error);
    if (endsWith(path, ".flac")) return encodeWithFfmpeg(stereo, path, "flac", error);
    if (endsWith(path, ".m4a")) return encodeWithFfmpeg(stereo, path, "aac", error);
    if (endsWith(path, ".wav")) return encodeWithFfmpeg(stereo, path, "pcm_s16le", error);
    if (error) *error = "no writer for " + path;
    return false;
}

}  // namespace host
