/*
 * Runs a VideoPlayer on real clips, encoded streams, a local web server and broken sources, and
 * checks its texture, clock, events and errors. The engine's clock moves by a fixed step a frame,
 * while a worker decodes in real time. So the tests wait with RunUntil for what the worker brings,
 * and use Frames where the clock alone matters. The fixture subscribes to the player's events
 * before a test sets a source, and the tests read its counters and error list. A source is set
 * first, and Prepare or Play then starts loading it.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Video/VideoPlayer.h"
#include "support/EngineFixture.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

// The build's start-up video: 3 s at 24 frames a second, 640 × 360, a wheel whose accent-coloured
// centre cap sits in the middle of a dark backdrop and which turns as it plays.
constexpr const char* kClip = "UI/StartupView/0";
// In seconds. It belongs to the clip above, and the checks on length and end of playback rest on
// it.
constexpr double kLength = 3.0;

// One run of same-sized pictures of one colour (Y, Cb, Cr) in a raw MPEG-4 stream.
struct Segment {
    // Width and height have to be even, as the colour planes have half the size in both
    // directions.
    int width, height, frames;
    // 76, 84, 255 comes out as red, 29, 255, 107 as blue and 150, 44, 21 as green.
    uint8_t y, cb, cr;
};

// The segments' pictures encoded one after the other, each segment from a key frame with its own
// stream header, as a stream that changes its picture size mid-way carries them.
void WriteStream(const std::filesystem::path& path, std::initializer_list<Segment> segments) {
    std::ofstream out(path, std::ios::binary);
    // Runs on across the segments, so that time keeps rising although each segment has a new
    // encoder: three segments of 8 pictures are numbered 0..7, 8..15 and 16..23.
    int pts = 0;
    for (const Segment& segment : segments) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        // A failed ASSERT_ returns from the function it stands in, which is why this one has to
        // return void.
        ASSERT_TRUE(codec);
        AVCodecContext* encoder = avcodec_alloc_context3(codec);
        encoder->width = segment.width;
        encoder->height = segment.height;
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        encoder->time_base = {1, 24};
        // Without B-frames the packets leave the encoder in the order of the pictures and can be
        // written out as they come.
        encoder->max_b_frames = 0;
        ASSERT_GE(avcodec_open2(encoder, codec, nullptr), 0);
        AVFrame* frame = av_frame_alloc();
        frame->format = encoder->pix_fmt;
        frame->width = segment.width;
        frame->height = segment.height;
        // Needs the format and size set above. It may make the rows longer than the picture is
        // wide, so the fill below goes by linesize.
        ASSERT_GE(av_frame_get_buffer(frame, 0), 0);
        // Rows and value for each plane. In YUV 4:2:0 the two colour planes have half as many
        // rows: 64, 32 and 32 for a picture 64 high.
        const std::pair<int, uint8_t> planes[] = {
            {segment.height, segment.y}, {segment.height / 2, segment.cb}, {segment.height / 2, segment.cr}};
        for (int plane = 0; plane < 3; ++plane) {
            std::fill_n(frame->data[plane],
                        static_cast<size_t>(frame->linesize[plane]) * static_cast<size_t>(planes[plane].first),
                        planes[plane].second);
        }
        AVPacket* packet = av_packet_alloc();
        // One round more than there are pictures: the last sends a null frame, which makes the
        // encoder hand over what it still holds. Without it the segment could lose its last
        // pictures.
        for (int i = 0; i <= segment.frames; ++i) {
            // The same filled frame is sent each time; nothing but its timestamp changes.
            if (i < segment.frames) frame->pts = pts++;
            ASSERT_GE(avcodec_send_frame(encoder, i < segment.frames ? frame : nullptr), 0);
            // One frame may yield no packet or several, so packets are taken until the encoder has
            // none ready.
            while (avcodec_receive_packet(encoder, packet) == 0) {
                out.write(reinterpret_cast<const char*>(packet->data), packet->size);
                av_packet_unref(packet);
            }
        }
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
    }
}

class VideoPlayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The clip is made by the build and lies outside the fixture's own resources, so its
        // folder has to be known before a test can load kClip.
        Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
        object = SceneObject::Create("Video");
        player = object->Add<VideoPlayer>();
        player->prepareCompleted.Subscribe([this] { ++prepared; });
        player->finished.Subscribe([this] { ++finished; });
        player->errorReceived.Subscribe([this](const std::string& error) { errors.push_back(error); });
    }
    // Frames a millisecond apart, for up to 20 s: the worker decodes in real time, not in frames.
    static bool RunUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before a frame is run, so nothing moves on if it already holds.
        // Past the limit the result is false, and the test fails instead of hanging.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Engine::Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static std::string ClipBytes() {
        std::ifstream in(*Resources::FindFile(kClip, {".mp4"}), std::ios::binary);
        // The empty braces are the end iterator: the string takes the file to its end, byte for
        // byte.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    SceneObject* object = nullptr;
    VideoPlayer* player = nullptr;
    int prepared = 0, finished = 0;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PreparingAClipShowsItsFirstFrameInTheTexture) {
    player->SetClip(kClip);
    // Setting a clip loads nothing by itself; the texture comes with Prepare.
    EXPECT_FALSE(player->GetTexture());
    player->Prepare();
    ASSERT_TRUE(RunUntil([&] { return player->IsPrepared(); }));
    EXPECT_EQ(prepared, 1);
    EXPECT_FALSE(player->IsPlaying());
    const auto& texture = player->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 640);
    EXPECT_EQ(texture->Height(), 360);
    // The tolerance of 0.05 s is a little over one picture at 24 a second.
    EXPECT_NEAR(player->Length(), kLength, 0.05);
    const Color middle = texture->GetPixel(320, 180), corner = texture->GetPixel(8, 8);
    EXPECT_GT(middle.r, 0.8f) << "the accent-coloured cap";
    EXPECT_LT(middle.b, 0.45f);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.6f) << "the dark backdrop";
    Frames(10);
    EXPECT_EQ(player->GetTime(), 0) << "not playing: the clock stands";
    EXPECT_EQ(prepared, 1);
}

TEST_F(VideoPlayerTest, PlayingAdvancesByThePlaybackSpeedAndEndsOnceThrough) {
    player->SetClip(kClip);
    player->playbackSpeed = 0.6f;
    player->Play();
    // Prepare isn't called here: Play on its own has to prepare the clip first.
    ASSERT_TRUE(RunUntil([&] { return player->IsPrepared(); }));
    // A copy, because the texture's content changes as the video plays.
    const std::vector<Rgba8> first = player->GetTexture()->GetPixels32();
    const uint64_t uploads = player->GetTexture()->UpdateCount();
    Frames(30);  // one second of the stepped clock
    // 30 frames of 1/30 s at speed 0.6 make 0.6 s of video. This holds because the clock still
    // stands at 0 when the clip becomes prepared.
    EXPECT_NEAR(player->GetTime(), 0.6, 1e-4);
    // The clock is already on, but the decoded picture may arrive later, so it is waited for and
    // not checked at once.
    ASSERT_TRUE(RunUntil([&] { return player->GetTexture()->GetPixels32() != first; })) << "the wheel turns";
    EXPECT_GT(player->GetTexture()->UpdateCount(), uploads);

    player->Pause();
    const double paused = player->GetTime();
    Frames(15);
    EXPECT_EQ(player->GetTime(), paused);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    // A frame moves the video on by 0.02 s, so the rest of the clip takes at most 120 more frames.
    ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
    EXPECT_GE(player->GetTime(), kLength - 0.1) << "3 s of video take 5 s at 0.6";
    EXPECT_FALSE(player->IsPlaying());
    // More frames after the end must neither report it again nor start the clip over.
    Frames(5);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, AStreamThatChangesItsPictureSizeShowsEachPictureAtItsOwnSize) {
    // Large, then smaller (a conversion kept from the large pictures reads past the small ones), then
    // large again.
    const std::filesystem::path file = root_ / "resized.m4v";
    // The widths differ from one segment to the next, since the loop below tells a new segment by
    // its width. Eight pictures last a third of a second, about ten frames, so none is skipped
    // over.
    WriteStream(file, {{96, 64, 8, 76, 84, 255}, {48, 32, 8, 29, 255, 107}, {64, 48, 8, 150, 44, 21}});
    player->SetUrl(file.string());
    player->Play();
    struct Seen {
        int width, height;
        Color middle;
    };
    std::vector<Seen> seen;
    ASSERT_TRUE(RunUntil([&] {
        if (const auto& texture = player->GetTexture();
            texture && (seen.empty() || seen.back().width != texture->Width())) {
            seen.push_back(
                {texture->Width(), texture->Height(), texture->GetPixel(texture->Width() / 2, texture->Height() / 2)});
        }
        // Ends on an error as well, so a failure shows its message at once and not after the 20 s
        // limit.
        return finished > 0 || !errors.empty();
    }));
    // The message is built only if the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::pair(seen[0].width, seen[0].height), std::pair(96, 64));
    EXPECT_EQ(std::pair(seen[1].width, seen[1].height), std::pair(48, 32));
    EXPECT_EQ(std::pair(seen[2].width, seen[2].height), std::pair(64, 48));
    EXPECT_GT(seen[0].middle.r, 0.8f) << "red";
    EXPECT_GT(seen[1].middle.b, 0.8f) << "blue";
    EXPECT_GT(seen[2].middle.g, 0.8f) << "green";
}

TEST_F(VideoPlayerTest, AnAddressPlaysFromAFileOrTheWeb) {
    testing_support::TestServer server;
    server.Handle("GET", "/clip.mp4", testing_support::Reply{.body = ClipBytes(), .contentType = "video/mp4"});
    const std::string file = Resources::FindFile(kClip, {".mp4"})->string();
    // The same clip three ways: as a file address, as a plain path and over HTTP. One player takes
    // them in turn, which also tests the change from a prepared source to the next.
    for (const std::string& address : {"file://" + file, file, server.BaseUrl() + "/clip.mp4"}) {
        SCOPED_TRACE(address);
        player->SetUrl(address);
        EXPECT_FALSE(player->IsPrepared()) << "a new source drops the prepared one";
        player->Prepare();
        ASSERT_TRUE(RunUntil([&] { return player->IsPrepared(); }));
        EXPECT_EQ(player->GetTexture()->Width(), 640);
    }
    // One event for each address.
    EXPECT_EQ(prepared, 3);
}

TEST_F(VideoPlayerTest, ASourceThatIsNoVideoReportsAnErrorAndStaysUnprepared) {
    testing_support::TestServer server;
    server.Handle("GET", "/page.mp4",
                  testing_support::Reply{.body = "<html>not here</html>", .contentType = "text/html"});
    server.Handle("GET", "/gone.mp4", testing_support::Reply{.status = 404});
    // Written as a .json file of two characters: it exists and can be read, but holds no video.
    WriteResource("UI/NotAVideo", "{}");
    const std::string notVideo = (fixtureResources_ / "UI" / "NotAVideo.json").string();
    struct Case {
        const char* name;
        std::function<void()> source;
    };
    // The last case points at a clip that exists and plays, so the error can come from its
    // protocol alone.
    const Case cases[] = {
        {"missing resource", [&] { player->SetClip("UI/NoSuchVideo"); }},
        {"missing file", [&] { player->SetUrl("file://" + (root_ / "none.mp4").string()); }},
        {"a file of text", [&] { player->SetUrl(notVideo); }},
        {"a web page", [&] { player->SetUrl(server.BaseUrl() + "/page.mp4"); }},
        {"HTTP 404", [&] { player->SetUrl(server.BaseUrl() + "/gone.mp4?token=s3cret"); }},
        {"a protocol other than file and web",
         [&] { player->SetUrl("concat:" + Resources::FindFile(kClip, {".mp4"})->string()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before the source is set, so that the wait below and errors[0] refer to this
        // case.
        errors.clear();
        c.source();
        // Play and not Prepare, to show that a failed source also takes back the request to play.
        player->Play();
        ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_FALSE(player->GetTexture());
        EXPECT_EQ(errors[0].find("s3cret"), std::string::npos) << "an address's query may hold a token: " << errors[0];
    }
    EXPECT_EQ(prepared, 0);
}

TEST_F(VideoPlayerTest, DestroyingThePlayerCutsShortASourceThatIsSlowToAnswer) {
    testing_support::TestServer server;
    // The answer is held back for 20 s, far beyond the 5 s allowed below, so waiting it out would
    // fail the test.
    server.Handle(
        "GET", "/slow.mp4",
        testing_support::Reply{.body = ClipBytes(), .contentType = "video/mp4", .delay = std::chrono::seconds(20)});
    player->SetUrl(server.BaseUrl() + "/slow.mp4");
    player->Prepare();
    // Gives the player a few frames with the request under way before it is destroyed.
    Frames(3);
    const auto start = std::chrono::steady_clock::now();
    // Destroys the object within the call, so the time measured covers all the player does to stop
    // its worker.
    Object::DestroyNow(object);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
