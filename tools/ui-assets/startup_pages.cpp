// Draws the built-in start-up pages into OUT/UI/StartupView/: 0.mp4, a short video of a turning
// wheel under a sweeping light, and the pictures 1.png (speed lines around an accent ring) and
// 2.png (the wheel at rest), each with its lines of text set by the engine's own text renderer
// (offscreen OpenGL) over the drawn backdrop. Deterministic: the same pixels and bytes on every run.
//   startup-pages OUT
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Render/Texture.h"
#include "engine/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "startup_page_text.h"

using engine::Color;
using engine::Vector2;

namespace {

// The sizes the view template's pageSizes lists, in page order.
constexpr int kVideoWidth = 640, kVideoHeight = 360, kVideoFrames = 72, kVideoRate = 24;

constexpr Color kBackdropTop{0x2A / 255.0f, 0x2F / 255.0f, 0x39 / 255.0f, 1};
constexpr Color kBackdropBottom{0x15 / 255.0f, 0x17 / 255.0f, 0x1C / 255.0f, 1};
using startup_pages::kAccent;
using startup_pages::kLight;
using startup_pages::kSecondary;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
// Coverage of a pixel by an edge at signed distance d (inside < 0), one pixel wide.
float Inside(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// A picture in pixel units with y up; s is the scale (the picture's height / 900).
using Painter = std::function<Color(float x, float y)>;

Color Backdrop(float y, float height) { return Mix(kBackdropBottom, kBackdropTop, y / height); }

// A wheel at (cx, cy) of radius r turned by angle: tyre, rim ring, five spokes and a hub.
Color Wheel(Color under, float x, float y, float cx, float cy, float r, float angle) {
    const float dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
    Color c = Mix(under, kBackdropBottom, Inside(d - r) * 0.9f);           // tyre
    c = Mix(c, kSecondary, Inside(std::abs(d - r * 0.78f) - r * 0.035f));  // rim lip
    c = Mix(c, kAccent, Inside(std::abs(d - r * 0.7f) - r * 0.02f));       // accent line
    const float a = std::atan2(dy, dx) - angle;
    const float sector = std::numbers::pi_v<float> * 2 / 5;
    const float offset = std::remainder(a, sector);
    const float spoke = std::abs(std::sin(offset)) * d - r * (0.07f + 0.05f * d / r);
    if (d < r * 0.74f && d > r * 0.16f) c = Mix(c, kLight, Inside(spoke) * 0.92f);  // spokes
    c = Mix(c, kLight, Inside(d - r * 0.17f));                                      // hub
    c = Mix(c, kAccent, Inside(d - r * 0.07f));                                     // centre cap
    return c;
}

// Diagonal speed lines fading out towards the left, and an accent ring.
Color SpeedPage(float x, float y) {
    const auto w = static_cast<float>(startup_pages::kSpeedPage.width),
               h = static_cast<float>(startup_pages::kSpeedPage.height);
    Color c = Backdrop(y, h);
    const float band = std::fmod(x * 0.5f + y + 4000.0f, 90.0f);
    const float line = std::abs(band - 45.0f) - 3.0f;
    c = Mix(
        c, kAccent,
        Inside(line) * 0.35f * std::clamp((x - w * 0.15f) / (w * 0.6f), 0.0f, 1.0f) * (y < h * 0.42f ? 1.0f : 0.0f));
    const float d = std::hypot(x - w * 0.7f, y - h * 0.55f);
    c = Mix(c, kAccent, Inside(std::abs(d - h * 0.3f) - 9.0f));
    c = Mix(c, kLight, Inside(std::abs(d - h * 0.36f) - 2.0f) * 0.5f);
    return Mix(c, kAccent, Inside(std::abs(y - h * 0.42f) - 3.0f) * (x > w * 0.14f && x < w * 0.22f ? 1.0f : 0.0f));
}

Color WheelPage(float x, float y) {
    const auto w = static_cast<float>(startup_pages::kWheelPage.width),
               h = static_cast<float>(startup_pages::kWheelPage.height);
    Color c = Backdrop(y, h);
    c = Mix(c, kAccent, Inside(std::abs(y - h * 0.355f) - 3.0f) * (std::abs(x - w / 2) < w * 0.05f ? 1.0f : 0.0f));
    return Wheel(c, x, y, w / 2, h * 0.66f, h * 0.27f, 0.3f);
}

// Frame i of the video: the wheel turns a fifth of a turn per second and a light band sweeps across.
Color VideoFrame(int i, float x, float y) {
    const float w = kVideoWidth, h = kVideoHeight, t = static_cast<float>(i) / kVideoRate;
    Color c = Backdrop(y, h);
    const float sweep = -w * 0.3f + (w * 1.6f) * t / (static_cast<float>(kVideoFrames) / kVideoRate);
    c = Mix(c, kAccent, 0.25f * std::exp(-std::pow((x + y * 0.4f - sweep) / (w * 0.08f), 2.0f)));
    return Wheel(c, x, y, w / 2, h / 2, h * 0.38f, -t * std::numbers::pi_v<float> * 0.4f);
}

// Supersampled 2 × 2 per pixel; rows from the bottom up.
std::vector<engine::Rgba8> Draw(int width, int height, const Painter& paint) {
    std::vector<engine::Rgba8> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color sum{0, 0, 0, 0};
            for (float sy : {0.25f, 0.75f})
                for (float sx : {0.25f, 0.75f}) {
                    const Color c = paint(static_cast<float>(x) + sx, static_cast<float>(y) + sy);
                    sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4, 1};
                }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                engine::Rgba8::FromColor(sum);
        }
    return pixels;
}

engine::RectTransform* Stretched(engine::SceneObject* object, engine::Vector2 min, engine::Vector2 max) {
    auto* rect = static_cast<engine::RectTransform*>(object->GetTransform());
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0, 0});
    return rect;
}

// The drawn backdrop and its text rendered offscreen at the picture's size, written as a PNG.
void WritePicture(const std::filesystem::path& path, const startup_pages::Picture& page, const Painter& paint) {
    const int width = page.width, height = page.height;
    if (!engine::Display::Open(engine::DisplayMode::Offscreen, width, height))
        throw std::runtime_error("no offscreen rendering: " + engine::Display::Failure());
    auto backdrop = std::make_shared<engine::Texture2D>(width, height);
    backdrop->SetPixels32(Draw(width, height, paint));
    backdrop->Apply();
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas", nullptr, true);
    canvas->Add<engine::Canvas>();
    engine::SceneObject* picture = engine::SceneObject::Create("Picture", canvas->GetTransform(), true);
    Stretched(picture, {0, 0}, {1, 1});
    picture->Add<engine::RawImage>()->texture = backdrop;
    for (const startup_pages::Line& line : page.lines) {
        engine::SceneObject* label = engine::SceneObject::Create("Line", canvas->GetTransform(), true);
        Stretched(label, line.min, line.max);
        auto* text = label->Add<engine::Text>();
        text->text = line.text;
        text->fontSize = line.fontSize;
        text->color = line.color;
        text->alignment = line.alignment;
    }
    engine::Engine::Tick();
    const bool written = engine::Display::WriteScreenshot(path);
    engine::Object::DestroyNow(canvas);
    engine::Display::Close();
    if (!written) throw std::runtime_error("cannot write " + path.string());
}

void Check(int status, const char* what) {
    if (status < 0) throw std::runtime_error(std::string(what) + " failed (" + std::to_string(status) + ")");
}

void WriteVideo(const std::filesystem::path& path) {
    AVFormatContext* format = nullptr;
    Check(avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()), "the MP4 writer");
    format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) throw std::runtime_error("no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = kVideoWidth;
    encoder->height = kVideoHeight;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = {1, kVideoRate};
    encoder->framerate = {kVideoRate, 1};
    encoder->gop_size = kVideoRate;
    encoder->max_b_frames = 0;
    encoder->bit_rate = 1'500'000;
    encoder->thread_count = 1;
    encoder->flags |= AV_CODEC_FLAG_BITEXACT;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(encoder, codec, nullptr), "the MPEG-4 encoder");
    Check(avcodec_parameters_from_context(stream->codecpar, encoder), "the stream parameters");
    stream->time_base = encoder->time_base;
    Check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "opening the video file");
    Check(avformat_write_header(format, nullptr), "the MP4 header");

    SwsContext* convert = sws_getContext(kVideoWidth, kVideoHeight, AV_PIX_FMT_RGBA, kVideoWidth, kVideoHeight,
                                         AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_BITEXACT, nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    frame->format = encoder->pix_fmt;
    frame->width = kVideoWidth;
    frame->height = kVideoHeight;
    Check(av_frame_get_buffer(frame, 0), "a video frame");
    AVPacket* packet = av_packet_alloc();
    auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(format, packet), "writing a packet");
        }
    };
    for (int i = 0; i < kVideoFrames; ++i) {
        const std::vector<engine::Rgba8> pixels =
            Draw(kVideoWidth, kVideoHeight, [i](float x, float y) { return VideoFrame(i, x, y); });
        // The video's first row is the top one: read the bottom-up rows backwards.
        const uint8_t* rows[1] = {
            reinterpret_cast<const uint8_t*>(pixels.data() + static_cast<size_t>(kVideoWidth) * (kVideoHeight - 1))};
        const int strides[1] = {-4 * kVideoWidth};
        Check(av_frame_make_writable(frame), "a writable frame");
        sws_scale(convert, rows, strides, 0, kVideoHeight, frame->data, frame->linesize);
        frame->pts = i;
        Check(avcodec_send_frame(encoder, frame), "encoding a frame");
        drain();
    }
    Check(avcodec_send_frame(encoder, nullptr), "ending the video");
    drain();
    Check(av_write_trailer(format), "the MP4 index");
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(convert);
    avcodec_free_context(&encoder);
    avio_closep(&format->pb);
    avformat_free_context(format);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup-pages OUT\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / "UI" / "StartupView";
        std::filesystem::create_directories(folder);
        WriteVideo(folder / "0.mp4");
        WritePicture(folder / "1.png", startup_pages::kSpeedPage, SpeedPage);
        WritePicture(folder / "2.png", startup_pages::kWheelPage, WheelPage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup-pages: %s\n", e.what());
        return 1;
    }
    return 0;
}
