#include "host/content/import/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace host {
namespace {

struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct ResamplerFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;

std::string ffError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// An opened file and its audio stream's decoder, or the reason there is none.
struct Opened {
    Format format;
    Codec codec;
    int stream = -1;
    double seconds = 0;
    std::string error;
};

bool isProtected(const AVStream* st) {
    const uint32_t tag = st->codecpar->codec_tag;
    if (tag == MKTAG('d', 'r', 'm', 's') || tag == MKTAG('e', 'n', 'c', 'a') || tag == MKTAG('p', '6', '0', '8'))
        return true;
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(60, 31, 100)
    for (int i = 0; i < st->codecpar->nb_coded_side_data; ++i)
        if (st->codecpar->coded_side_data[i].type == AV_PKT_DATA_ENCRYPTION_INIT_INFO) return true;
#else
    for (int i = 0; i < st->nb_side_data; ++i)
        if (st->side_data[i].type == AV_PKT_DATA_ENCRYPTION_INIT_INFO) return true;
#endif
    return false;
}

Opened open(const std::string& path, bool withDecoder) {
    Opened o;
    AVFormatContext* raw = nullptr;
    int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        o.error = rc == AVERROR(ENOENT) || rc == AVERROR(EACCES) ? "cannot be opened: " + ffError(rc)
                                                                 : "is not a music file FFmpeg can read";
        return o;
    }
    o.format.reset(raw);
    if ((rc = avformat_find_stream_info(raw, nullptr)) < 0) {
        o.error = "is damaged: " + ffError(rc);
        return o;
    }
    const AVCodec* decoder = nullptr;
    o.stream = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (o.stream < 0) {
        o.error = o.stream == AVERROR_DECODER_NOT_FOUND ? "holds sound FFmpeg has no decoder for" : "holds no sound";
        return o;
    }
    AVStream* st = raw->streams[o.stream];
    if (isProtected(st)) {
        o.error = "is protected (DRM) and cannot be played";
        return o;
    }
    for (unsigned i = 0; i < raw->nb_streams; ++i)
        if (int(i) != o.stream) raw->streams[i]->discard = AVDISCARD_ALL;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) o.seconds = double(st->duration) * av_q2d(st->time_base);
    else if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0) o.seconds = double(raw->duration) / AV_TIME_BASE;
    if (!decoder) {
        o.error = "holds sound FFmpeg has no decoder for";
        return o;
    }
    if (st->codecpar->sample_rate <= 0 || st->codecpar->ch_layout.nb_channels <= 0) {
        o.error = "is damaged: no sample rate or channels";
        return o;
    }
    if (!withDecoder) return o;
    o.codec.reset(avcodec_alloc_context3(decoder));
    if (!o.codec || avcodec_parameters_to_context(o.codec.get(), st->codecpar) < 0) {
        o.error = "cannot set up its decoder";
        return o;
    }
    o.codec->pkt_timebase = st->time_base;
    if ((rc = avcodec_open2(o.codec.get(), decoder, nullptr)) < 0) {
        o.error = "cannot open its decoder: " + ffError(rc);
        return o;
    }
    return o;
}

// Converts decoded frames to interleaved stereo float at 44.1 kHz, set up from the first
// frame (a stream may say less about its layout than its frames do).
class Converter {
public:
    bool add(const AVFrame* frame, std::vector<float>& out) {
        if (!swr_) {
            AVChannelLayout in;
            if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels <= 0)
                av_channel_layout_default(&in, frame->ch_layout.nb_channels > 0 ? frame->ch_layout.nb_channels : 2);
            else if (av_channel_layout_copy(&in, &frame->ch_layout) < 0)
                return false;
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            SwrContext* s = nullptr;
            const int rc = swr_alloc_set_opts2(&s, &stereo, AV_SAMPLE_FMT_FLT, kMusicRate, &in,
                                               AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
            av_channel_layout_uninit(&in);
            if (rc < 0 || swr_init(s) < 0) {
                swr_free(&s);
                return false;
            }
            swr_.reset(s);
            inRate_ = frame->sample_rate;
        }
        if (frame->sample_rate != inRate_) return true;  // a rate change mid-stream: skip such frames
        const int room = swr_get_out_samples(swr_.get(), frame->nb_samples);
        if (room <= 0) return true;
        const size_t at = out.size();
        out.resize(at + size_t(room) * 2);
        uint8_t* dst = reinterpret_cast<uint8_t*>(out.data() + at);
        const int got = swr_convert(swr_.get(), &dst, room, const_cast<const uint8_t**>(frame->extended_data),
                                    frame->nb_samples);
        out.resize(at + size_t(std::max(got, 0)) * 2);
        return got >= 0;
    }
    void flush(std::vector<float>& out) {
        if (!swr_) return;
        const int room = swr_get_out_samples(swr_.get(), 0);
        if (room <= 0) return;
        const size_t at = out.size();
        out.resize(at + size_t(room) * 2);
        uint8_t* dst = reinterpret_cast<uint8_t*>(out.data() + at);
        const int got = swr_convert(swr_.get(), &dst, room, nullptr, 0);
        out.resize(at + size_t(std::max(got, 0)) * 2);
    }

private:
    std::unique_ptr<SwrContext, ResamplerFreer> swr_;
    int inRate_ = 0;
};

// FFmpeg's own messages would land in the middle of the import's lines; the import says
// in its own words what is wrong with a file.
void quietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace

AudioProbe probeAudio(const std::string& path) {
    quietLibraries();
    Opened o = open(path, false);
    AudioProbe p;
    p.ok = o.error.empty();
    p.error = o.error;
    p.seconds = o.seconds;
    return p;
}

bool decodeAudio(const std::string& path, DecodedAudio* out, std::string* error, double maxSeconds) {
    quietLibraries();
    out->samples.clear();
    out->warning.clear();
    Opened o = open(path, true);
    if (!o.error.empty()) {
        if (error) *error = o.error;
        return false;
    }
    out->statedSeconds = o.seconds;
    const size_t maxSamples = maxSeconds > 0 ? size_t(maxSeconds * kMusicRate) * 2 : SIZE_MAX;
    const double expected = maxSeconds > 0 ? std::min(std::max(0.0, o.seconds), maxSeconds) : std::max(0.0, o.seconds);
    out->samples.reserve(size_t(expected * kMusicRate * 2 * 1.01) + 8192);
    bool cut = false;
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    Converter convert;
    int badPackets = 0;
    std::string readError;
    auto drain = [&] {
        while (avcodec_receive_frame(o.codec.get(), frame.get()) == 0) {
            if (!convert.add(frame.get(), out->samples)) ++badPackets;
            av_frame_unref(frame.get());
        }
    };
    for (;;) {
        const int rc = av_read_frame(o.format.get(), packet.get());
        if (rc == AVERROR_EOF) break;
        if (rc < 0) {
            readError = ffError(rc);
            break;
        }
        if (packet->stream_index == o.stream) {
            if (avcodec_send_packet(o.codec.get(), packet.get()) < 0) ++badPackets;
            drain();
        }
        av_packet_unref(packet.get());
        if (out->samples.size() >= maxSamples) {
            cut = true;
            break;
        }
    }
    avcodec_send_packet(o.codec.get(), nullptr);
    drain();
    convert.flush(out->samples);

    if (out->samples.size() > maxSamples) out->samples.resize(maxSamples);
    if (out->samples.empty()) {
        if (error) *error = readError.empty() ? "holds no sound that decodes" : "is damaged: " + readError;
        return false;
    }
    // Cut short: the file says it is longer than what it holds (a second of slack for
    // lengths estimated from the bit rate).
    const double got = out->seconds();
    char line[160];
    if (cut) {
        std::snprintf(line, sizeof line, "is longer than %.0f minutes: its first %.0f minutes are used", maxSeconds / 60,
                      maxSeconds / 60);
        out->warning = line;
    } else if (!readError.empty() || (o.seconds > 0 && got < o.seconds - 1.0)) {
        std::snprintf(line, sizeof line, "is cut short or damaged: %.1f s of %.1f s decoded", got,
                      std::max(o.seconds, got));
        out->warning = line;
    } else if (badPackets > 0) {
        std::snprintf(line, sizeof line, "has %d damaged parts, left out", badPackets);
        out->warning = line;
    }
    return true;
}

}  // namespace host
