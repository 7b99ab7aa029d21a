#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

using namespace lf;

namespace {

namespace fs = std::filesystem;

std::string FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("lf_raster_test_" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<uint32_t> Gradient(int w, int h) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < p.size(); ++i) p[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    return p;
}

// Counts the log lines that mention the cache refusing a file.
struct RefusalLines {
    int count = 0;
    Log::Sink old = Log::SetSink([this](Log::Level, std::string_view line) {
        if (line.find("raster cache: refusing") != std::string_view::npos) ++count;
    });
    ~RefusalLines() { Log::SetSink(old); }
};

TEST(RasterCache, KeepsPixelsPerPictureSizeAndContent) {
    RasterCache cache(FreshDir("roundtrip"));
    const auto pixels = Gradient(7, 5);
    const uint64_t art = RasterCache::HashText("<svg/>");
    ASSERT_TRUE(cache.Save("art/a.svg", art, 7, 5, pixels.data(), 7 * 4));
    std::vector<uint32_t> back;
    ASSERT_TRUE(cache.Load("art/a.svg", art, 7, 5, back));
    EXPECT_EQ(back, pixels);
    EXPECT_FALSE(cache.Load("art/a.svg", art, 5, 7, back)) << "another size is another raster";
    EXPECT_FALSE(cache.Load("art/b.svg", art, 7, 5, back)) << "another picture";
    EXPECT_EQ(cache.refused(), 0) << "missing files are misses, not refusals";

    // Rows with padding are stored without it.
    std::vector<uint32_t> padded(8 * 5, 0xdeadbeef);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) padded[static_cast<size_t>(y) * 8 + x] = pixels[static_cast<size_t>(y) * 7 + x];
    ASSERT_TRUE(cache.Save("art/p.svg", art, 7, 5, padded.data(), 8 * 4));
    ASSERT_TRUE(cache.Load("art/p.svg", art, 7, 5, back));
    EXPECT_EQ(back, pixels);

    RasterCache off;
    EXPECT_FALSE(off.Save("art/a.svg", art, 7, 5, pixels.data(), 7 * 4));
    EXPECT_FALSE(off.Load("art/a.svg", art, 7, 5, back));
}

// A load says whether every pixel has full alpha, wherever the one translucent pixel is (the
// last of an odd count included), the same answer as a look at the picture itself.
TEST(RasterCache, ALoadTellsWhetherThePictureIsOpaque) {
    RasterCache cache(FreshDir("opaque"));
    const uint64_t art = RasterCache::HashText("<svg/>");
    struct Case {
        const char* name;
        int w, h;
        int translucent;  // index of the pixel with alpha below full; -1: none
        uint32_t alpha;
    };
    const Case cases[] = {{"all full", 7, 5, -1, 0}, {"first", 7, 5, 0, 0x00},     {"second", 7, 5, 1, 0xfe},
                          {"middle", 7, 5, 17, 0x80}, {"last of odd", 7, 5, 34, 0x7f}, {"last of even", 4, 2, 7, 0x01},
                          {"one pixel", 1, 1, 0, 0x00}, {"one full pixel", 1, 1, -1, 0}};
    for (const Case& c : cases) {
        auto pixels = Gradient(c.w, c.h);
        if (c.translucent >= 0) pixels[c.translucent] = (pixels[c.translucent] & 0x00ffffffu) | (c.alpha << 24);
        const std::string key = std::string("art/") + c.name + ".svg";
        ASSERT_TRUE(cache.Save(key, art, c.w, c.h, pixels.data(), c.w * 4)) << c.name;
        std::vector<uint32_t> back;
        bool opaque = c.translucent >= 0;  // the opposite of the answer expected
        ASSERT_TRUE(cache.Load(key, art, c.w, c.h, back, &opaque)) << c.name;
        EXPECT_EQ(opaque, c.translucent < 0) << c.name;
        EXPECT_EQ(back, pixels) << c.name;
    }
}

// Every way a file under a cache name can be wrong: refused with one line, never read as pixels.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good, const std::string& foreign)> apply;
};

class RasterCacheRefuses : public ::testing::TestWithParam<Damage> {};

TEST_P(RasterCacheRefuses, AFileThatIsNotTheRasterAskedFor) {
    RasterCache cache(FreshDir(GetParam().name));
    const auto pixels = Gradient(16, 9);
    const uint64_t art = RasterCache::HashText("<svg>v1</svg>");
    ASSERT_TRUE(cache.Save("art/bg.svg", art, 16, 9, pixels.data(), 16 * 4));
    ASSERT_TRUE(cache.Save("art/other.svg", art, 16, 9, pixels.data(), 16 * 4));
    const std::string path = cache.PathFor("art/bg.svg", 16, 9);
    WriteAll(path, GetParam().apply(ReadAll(path), ReadAll(cache.PathFor("art/other.svg", 16, 9))));

    RefusalLines lines;
    std::vector<uint32_t> back;
    EXPECT_FALSE(cache.Load("art/bg.svg", art, 16, 9, back));
    EXPECT_EQ(cache.refused(), 1);
    EXPECT_EQ(lines.count, 1);
    // The fresh raster replaces it.
    ASSERT_TRUE(cache.Save("art/bg.svg", art, 16, 9, pixels.data(), 16 * 4));
    ASSERT_TRUE(cache.Load("art/bg.svg", art, 16, 9, back));
    EXPECT_EQ(back, pixels);
}

std::string Flip(std::string s, size_t at) {
    s[at] = static_cast<char>(s[at] ^ 0x40);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, RasterCacheRefuses,
    ::testing::Values(
        Damage{"empty", [](const std::string&, const std::string&) { return std::string(); }},
        Damage{"half_header", [](const std::string& g, const std::string&) { return g.substr(0, 20); }},
        Damage{"not_ours", [](const std::string& g, const std::string&) { return "\x89PNG\r\n\x1a\n" + g.substr(8); }},
        Damage{"other_version", [](const std::string& g, const std::string&) { return Flip(g, 7); }},
        Damage{"another_picture", [](const std::string&, const std::string& f) { return f; }},
        Damage{"truncated_pixels", [](const std::string& g, const std::string&) { return g.substr(0, g.size() - 4); }},
        Damage{"trailing_bytes", [](const std::string& g, const std::string&) { return g + "xx"; }},
        Damage{"flipped_pixel", [](const std::string& g, const std::string&) { return Flip(g, g.size() - 30); }},
        Damage{"art_changed", [](const std::string& g, const std::string&) { return Flip(g, 16); }}),
    [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

// The folder stays within its bound: past it the least recently used rasters go (a hit counts
// as a use), files that are not rasters stay, a damaged raster is still refused, and a raster
// larger than the whole bound is not kept.
TEST(RasterCache, StaysWithinItsBoundDroppingTheLeastRecentlyUsed) {
    const std::string dir = FreshDir("bound");
    const auto pixels = Gradient(16, 9);
    const uint64_t art = RasterCache::HashText("<svg/>");
    const uint64_t file = 40 + 16 * 9 * 4;  // header and pixels
    RasterCache cache(dir, 3 * file);
    auto save = [&](const char* key) { return cache.Save(key, art, 16, 9, pixels.data(), 16 * 4); };
    auto kept = [&](const char* key) { return fs::exists(cache.PathFor(key, 16, 9)); };
    // a, b, c written an hour, two and three hours ago: c is the oldest.
    const auto now = fs::file_time_type::clock::now();
    int age = 1;
    for (const char* key : {"a", "b", "c"}) {
        ASSERT_TRUE(save(key));
        fs::last_write_time(cache.PathFor(key, 16, 9), now - std::chrono::hours(age++));
    }
    WriteAll(dir + "/notes.txt", std::string(4 * file, 'x'));  // not a raster: neither counted nor removed
    std::vector<uint32_t> back;
    ASSERT_TRUE(cache.Load("c", art, 16, 9, back)) << "a hit makes c the most recently used";

    ASSERT_TRUE(save("d"));
    EXPECT_EQ(cache.evicted(), 1);
    EXPECT_FALSE(kept("b")) << "the least recently used goes";
    EXPECT_TRUE(kept("a"));
    EXPECT_TRUE(kept("c"));
    EXPECT_TRUE(kept("d"));
    EXPECT_TRUE(fs::exists(dir + "/notes.txt"));

    // Rewriting a kept raster replaces its bytes instead of adding them.
    ASSERT_TRUE(save("d"));
    EXPECT_EQ(cache.evicted(), 1);

    // Damaged, a kept raster is still refused and rasterised anew.
    WriteAll(cache.PathFor("a", 16, 9), ReadAll(cache.PathFor("a", 16, 9)).substr(0, 60));
    RefusalLines lines;
    EXPECT_FALSE(cache.Load("a", art, 16, 9, back));
    EXPECT_EQ(lines.count, 1);

    // Larger than the whole bound: not kept, and nothing else pushed out for it.
    const auto big = Gradient(64, 64);
    EXPECT_FALSE(cache.Save("big", art, 64, 64, big.data(), 64 * 4));
    EXPECT_FALSE(fs::exists(cache.PathFor("big", 64, 64)));
    EXPECT_TRUE(kept("c"));
    EXPECT_TRUE(kept("d"));

    // A later run with a smaller bound brings the folder within it at its first save.
    RasterCache smaller(dir, 2 * file);
    ASSERT_TRUE(smaller.Save("e", art, 16, 9, pixels.data(), 16 * 4));
    uint64_t total = 0;
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().extension() == ".raster") total += f.file_size();
    EXPECT_LE(total, 2 * file);
    EXPECT_TRUE(fs::exists(smaller.PathFor("e", 16, 9))) << "the raster just written stays";

    RasterCache none(dir, 0);
    EXPECT_FALSE(none.Save("f", art, 16, 9, pixels.data(), 16 * 4)) << "a bound of nothing keeps nothing";
}

// Through the texture cache: the first start rasterises and keeps the raster, the next one
// reads the same pixels back, and edited art is rasterised anew.
TEST(RasterCache, TextureCacheReadsWhatAnEarlierRunKept) {
    const std::string dir = FreshDir("textures");
    const std::string svg = dir + "/two.svg";
    WriteAll(svg, ReadAll(std::string(LF_FIXTURE_DIR) + "/render/red_square.svg"));
    TextureCache::SetRasterCacheDir(dir + "/rasters");
    struct Off {
        ~Off() { TextureCache::SetRasterCacheDir({}); }
    } off;

    auto drawn = [&] {
        auto renderer = Renderer::CreateOffscreen(80, 40);
        Affine flip;
        flip.d = -1;
        flip.ty = 40;
        renderer->SetView(flip);
        renderer->Clear(Color::Black());
        renderer->DrawSprite(renderer->textures().Get(svg, 80, 40), {}, {0, 0, 80, 40});
        return renderer->ReadPixels();
    };
    const PixelImage first = drawn();
    const std::string kept = TextureCache::rasterCache().PathFor(svg, 80, 40);
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(first.Pixel(20, 20) >> 8, 0xff0000u) << "red on the left";

    // The kept raster is what the next run draws: paint it green and look.
    std::string bytes = ReadAll(kept);
    std::vector<uint32_t> green(80 * 40, 0xff00ff00u);
    TextureCache::rasterCache().Save(svg, RasterCache::HashText(ReadAll(svg)), 80, 40, green.data(), 80 * 4);
    EXPECT_EQ(drawn().Pixel(20, 20) >> 8, 0x00ff00u) << "read from the cache, not rasterised";

    // Edited art misses the cache and is rasterised (and kept) anew.
    std::string text = ReadAll(svg);
    text.replace(text.find("#ff0000"), 7, "#ffff00");
    WriteAll(svg, text);
    EXPECT_EQ(drawn().Pixel(20, 20) >> 8, 0xffff00u);
    EXPECT_NE(ReadAll(kept), bytes);
    EXPECT_EQ(drawn().Pixel(20, 20) >> 8, 0xffff00u);
}

}  // namespace
