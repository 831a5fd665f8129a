// XXTEA throughput against a C implementation of the published algorithm, as optimised as ours, that
// packs whole words, both checked to encipher alike and decipher back to the data; and a stored-object save
// and read of a 200 KiB record. Compare the pairs side by side in one run, with repetitions:
//   StorageBench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Xxtea.h"
#include "Web/Helper/StorageHelper.h"

namespace {

// --- reference: the published block algorithm (corrected block TEA), with the same length word
// and key handling, in C and as optimised as ours: each round's key words picked once, the inner
// loops four words at a time so that each step's key word is fixed.
#define REF_DELTA 0x9e3779b9
#define REF_MX(k) (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + ((k) ^ z)))

void RefRoundKey(const uint32_t key[4], uint32_t sum, uint32_t k[4]) {
    unsigned e = (sum >> 2) & 3;
    for (unsigned i = 0; i < 4; i++) k[i] = key[i ^ e];
}

void RefBtea(uint32_t* v, int n, const uint32_t key[4]) {
    uint32_t y, z, sum, k[4];
    unsigned p, rounds, last;
    if (n > 1) {
        last = (unsigned)n - 1;
        rounds = 6 + 52 / n;
        sum = 0;
        z = v[last];
        do {
            sum += REF_DELTA;
            RefRoundKey(key, sum, k);
            for (p = 0; p + 4 <= last; p += 4) {
                y = v[p + 1];
                z = v[p] += REF_MX(k[0]);
                y = v[p + 2];
                z = v[p + 1] += REF_MX(k[1]);
                y = v[p + 3];
                z = v[p + 2] += REF_MX(k[2]);
                y = v[p + 4];
                z = v[p + 3] += REF_MX(k[3]);
            }
            for (; p < last; p++) {
                y = v[p + 1];
                z = v[p] += REF_MX(k[p & 3]);
            }
            y = v[0];
            z = v[last] += REF_MX(k[last & 3]);
        } while (--rounds);
    } else if (n < -1) {
        last = (unsigned)-n - 1;
        rounds = 6 + 52 / -n;
        sum = rounds * REF_DELTA;
        y = v[0];
        do {
            RefRoundKey(key, sum, k);
            for (p = last; p > 0 && (p & 3) != 3; p--) {
                z = v[p - 1];
                y = v[p] -= REF_MX(k[p & 3]);
            }
            for (; p >= 4; p -= 4) {
                z = v[p - 1];
                y = v[p] -= REF_MX(k[3]);
                z = v[p - 2];
                y = v[p - 1] -= REF_MX(k[2]);
                z = v[p - 3];
                y = v[p - 2] -= REF_MX(k[1]);
                z = v[p - 4];
                y = v[p - 3] -= REF_MX(k[0]);
            }
            for (; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= REF_MX(k[p & 3]);
            }
            z = v[last];
            y = v[0] -= REF_MX(k[0]);
            sum -= REF_DELTA;
        } while (--rounds);
    }
}

void RefKey(const char* text, uint32_t key[4]) {
    unsigned char bytes[16] = {0};
    size_t length = strlen(text);
    memcpy(bytes, text, length < 16 ? length : 16);
    for (int i = 0; i < 4; i++)
        key[i] = (uint32_t)bytes[i * 4] | (uint32_t)bytes[i * 4 + 1] << 8 | (uint32_t)bytes[i * 4 + 2] << 16 |
                 (uint32_t)bytes[i * 4 + 3] << 24;
}

// Little-endian hosts: the words are the bytes as they lie, so the data is copied in whole and the
// enciphered words go out as they are. Returns a malloc'd buffer of *outLength bytes.
unsigned char* RefEncrypt(const unsigned char* data, size_t length, const char* keyText, size_t* outLength) {
    size_t n = (length + 3) / 4 + 1;
    uint32_t* v = (uint32_t*)malloc(n * 4);
    memcpy(v, data, length);
    memset((unsigned char*)v + length, 0, (n - 1) * 4 - length);
    v[n - 1] = (uint32_t)length;
    uint32_t key[4];
    RefKey(keyText, key);
    RefBtea(v, (int)n, key);
    *outLength = n * 4;
    return (unsigned char*)v;
}

unsigned char* RefDecrypt(const unsigned char* data, size_t length, const char* keyText, size_t* outLength) {
    size_t n = length / 4;
    uint32_t* v = (uint32_t*)malloc(length);
    memcpy(v, data, length);
    uint32_t key[4];
    RefKey(keyText, key);
    RefBtea(v, -(int)n, key);
    size_t plain = v[n - 1];
    if (plain > (n - 1) * 4 || plain + 4 <= (n - 1) * 4) {
        free(v);
        return NULL;
    }
    *outLength = plain;
    return (unsigned char*)v;
}
static_assert(std::endian::native == std::endian::little, "the reference packs words as they lie in memory");

constexpr const char* kKey = "BenchmarkKey0123";

std::vector<uint8_t> Data(size_t bytes) {
    std::vector<uint8_t> data(bytes);
    uint32_t x = 12345;
    for (auto& b : data) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
    return data;
}

[[noreturn]] void Fail(const char* what) {
    fprintf(stderr, "%s\n", what);
    abort();
}

// Both implementations must agree, and each decipher give back the data, before they are timed.
void CheckAgree(const std::vector<uint8_t>& data) {
    size_t length = 0;
    unsigned char* reference = RefEncrypt(data.data(), data.size(), kKey, &length);
    const std::vector<uint8_t> ours = engine::Xxtea::Encrypt(data, kKey);
    if (ours.size() != length || memcmp(ours.data(), reference, length) != 0)
        Fail("XXTEA disagrees with the reference");
    free(reference);

    size_t plainLength = 0;
    unsigned char* plain = RefDecrypt(ours.data(), ours.size(), kKey, &plainLength);
    if (!plain || plainLength != data.size() || memcmp(plain, data.data(), plainLength) != 0)
        Fail("the reference deciphers wrongly");
    free(plain);
    if (engine::Xxtea::Decrypt(ours, kKey) != data) Fail("XXTEA deciphers wrongly");
}

void BM_XxteaEncrypt(benchmark::State& state) {
    const auto data = Data(static_cast<size_t>(state.range(0)));
    // Lengths whose words end at each place of the four-word steps, too.
    for (size_t length : {1, 5, 9, 13, 17, 21, 37, 1001}) CheckAgree(Data(length));
    CheckAgree(data);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Xxtea::Encrypt(data, kKey));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ReferenceEncrypt(benchmark::State& state) {
    const auto data = Data(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        size_t length = 0;
        unsigned char* out = RefEncrypt(data.data(), data.size(), kKey, &length);
        benchmark::DoNotOptimize(out);
        free(out);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_XxteaDecrypt(benchmark::State& state) {
    CheckAgree(Data(static_cast<size_t>(state.range(0))));
    const auto cipher = engine::Xxtea::Encrypt(Data(static_cast<size_t>(state.range(0))), kKey);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Xxtea::Decrypt(cipher, kKey));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ReferenceDecrypt(benchmark::State& state) {
    const auto cipher = engine::Xxtea::Encrypt(Data(static_cast<size_t>(state.range(0))), kKey);
    for (auto _ : state) {
        size_t length = 0;
        unsigned char* out = RefDecrypt(cipher.data(), cipher.size(), kKey, &length);
        benchmark::DoNotOptimize(out);
        free(out);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int64_t kMiB = 1 << 20;
BENCHMARK(BM_XxteaEncrypt)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceEncrypt)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XxteaDecrypt)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDecrypt)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

// A record of about 200 KiB of JSON.
struct Record {
    std::vector<std::string> Lines;
    template <class M>
    void Map(M& m) {
        m("Lines", Lines);
    }
};

void BM_StorageSaveRead(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillane-bench-storage";
    engine::Engine::Reset();
    engine::Application::SetFolders(folder / "data", folder / "cache", engine::Application::ResourcesPath());
    StorageHelper::Key = kKey;
    Record record;
    for (int i = 0; i < 2000; ++i)
        record.Lines.push_back("line " + std::to_string(i) + ": " + std::string(92, static_cast<char>('a' + i % 26)));
    for (auto _ : state) {
        StorageHelper::Save(record, "plansnapshot");
        auto read = StorageHelper::Read<Record>("plansnapshot", true);
        if (!read || read->Lines.size() != record.Lines.size()) state.SkipWithError("the record did not read back");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(engine::json::ToJson(record).size()));
    engine::Engine::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StorageSaveRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
