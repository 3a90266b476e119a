#include "OstrelKit/export/FrameConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace ostrel {

namespace {

float halfToFloat(uint16_t h) {
    uint32_t sign = uint32_t(h & 0x8000) << 16;
    uint32_t exp = (h >> 10) & 0x1f;
    uint32_t mant = h & 0x3ff;
    uint32_t bits;
    if (exp == 0) {
        if (mant == 0) {
            bits = sign;
        } else {  // subnormal
            exp = 127 - 15 + 1;
            while (!(mant & 0x400)) {
                mant <<= 1;
                --exp;
            }
            mant &= 0x3ff;
            bits = sign | (exp << 23) | (mant << 13);
        }
    } else if (exp == 31) {
        bits = sign | 0x7f800000 | (mant << 13);
    } else {
        bits = sign | ((exp + 127 - 15) << 23) | (mant << 13);
    }
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Every half float's 16-bit value, worked out once: a frame looks each
// channel up instead of decoding it.
const std::array<uint16_t, 65536>& unitTable() {
    static const auto table = [] {
        std::array<uint16_t, 65536> t{};
        for (uint32_t h = 0; h < t.size(); ++h) {
            float v = std::clamp(halfToFloat(uint16_t(h)), 0.0f, 1.0f);
            t[h] = uint16_t(std::lround(v * 65535.0f));
        }
        return t;
    }();
    return table;
}

// Premultiplied BGRA bytes as straight 16-bit RGBA, rows of width x 4 values:
// the division keeps the precision that 8 bits would lose at low alpha.
void unpremultiplied(const Surface& s, uint16_t* out) {
    const uint32_t w = s.width();
    for (uint32_t y = 0; y < s.height(); ++y) {
        const auto* in = reinterpret_cast<const uint8_t*>(s.base() + y * s.bytesPerRow());
        uint16_t* o = out + size_t(y) * size_t(w) * 4;
        for (uint32_t x = 0; x < w; ++x, in += 4, o += 4) {
            const uint32_t a = in[3];
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const uint32_t v = std::min<uint32_t>(in[2 - c], a);  // colour above alpha is clipped
                o[c] = uint16_t((v * 65535u + a / 2) / a);
            }
            o[3] = uint16_t(a * 257u);
        }
    }
}

}  // namespace

Result<std::unique_ptr<FrameConverter>, ExportError> FrameConverter::make(uint32_t surfaceFormat, int width, int height,
                                                                          AVPixelFormat target) {
    std::unique_ptr<FrameConverter> c(new FrameConverter);
    c->width_ = width;
    c->height_ = height;
    c->target_ = target;
    c->halfInput_ = surfaceFormat == Surface::RGhA;
    // The engine's colour is premultiplied; a format that keeps alpha
    // stores it straight, so those frames are divided out on the way.
    const AVPixFmtDescriptor* described = av_pix_fmt_desc_get(target);
    c->straightAlpha_ = !c->halfInput_ && described && (described->flags & AV_PIX_FMT_FLAG_ALPHA);
    const AVPixelFormat src = c->halfInput_ || c->straightAlpha_ ? AV_PIX_FMT_RGBA64LE : AV_PIX_FMT_BGRA;
    c->scale_.reset(sws_getContext(width, height, src, width, height, target, SWS_POINT, nullptr, nullptr, nullptr));
    if (!c->scale_) return fail(ExportError::writer("cannot convert frames for the encoder"));
    sws_setColorspaceDetails(c->scale_.get(), sws_getCoefficients(SWS_CS_DEFAULT), 1,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    if (c->halfInput_) (void)unitTable();
    return c;
}

av::FramePtr FrameConverter::frame() const {
    av::FramePtr f(av_frame_alloc());
    if (!f) return nullptr;
    f->format = target_;
    f->width = width_;
    f->height = height_;
    f->color_primaries = AVCOL_PRI_BT709;
    f->color_trc = AVCOL_TRC_BT709;
    f->colorspace = AVCOL_SPC_BT709;
    f->color_range = AVCOL_RANGE_MPEG;
    if (av_frame_get_buffer(f.get(), 0) < 0) return nullptr;
    return f;
}

void FrameConverter::convert(const Surface& s, AVFrame& into) {
    const uint8_t* src[1];
    int stride[1];
    if ((halfInput_ || straightAlpha_) && wide_.empty()) wide_.resize(size_t(width_) * size_t(height_) * 4);
    if (halfInput_) {
        const auto& table = unitTable();
        const int w = int(s.width());
        for (uint32_t y = 0; y < s.height(); ++y) {
            const auto* in = reinterpret_cast<const uint16_t*>(s.base() + y * s.bytesPerRow());
            uint16_t* o = wide_.data() + size_t(y) * size_t(w) * 4;
            for (int i = 0; i < w * 4; ++i) o[i] = table[in[i]];
        }
        src[0] = reinterpret_cast<const uint8_t*>(wide_.data());
        stride[0] = int(s.width()) * 8;
    } else if (straightAlpha_) {
        unpremultiplied(s, wide_.data());
        src[0] = reinterpret_cast<const uint8_t*>(wide_.data());
        stride[0] = int(s.width()) * 8;
    } else {
        src[0] = reinterpret_cast<const uint8_t*>(s.base());
        stride[0] = int(s.bytesPerRow());
    }
    sws_scale(scale_.get(), src, stride, 0, int(s.height()), into.data, into.linesize);
}

Result<av::FramePtr, ExportError> FrameConverter::convert(const Surface& surface) {
    av::FramePtr f = frame();
    if (!f) return fail(ExportError::writer("out of memory"));
    convert(surface, *f);
    return f;
}

}  // namespace ostrel
