/*
 * Computes SHA-256 over bytes that may arrive in pieces. Update gathers them in a 64-byte buffer,
 * and each time it fills, Block folds it into the eight running words. Finish pads the remainder,
 * runs the last one or two blocks and writes the words out, which uses up the object: one instance
 * hashes one message. Digest and Hex wrap that whole sequence for a single text.
 */
#include "game/core/Sha256.h"

namespace lf {

namespace {
constexpr uint32_t kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
}  // namespace

Sha256::Sha256()
    : _h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Block(const uint8_t* p) {
    uint32_t w[64];
    // The message words are built big-endian by shifts, so the host's byte order has no effect:
    // bytes 61 62 63 80 give 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t{p[4 * i]} << 24) | (uint32_t{p[4 * i + 1]} << 16) | (uint32_t{p[4 * i + 2]} << 8) |
               uint32_t{p[4 * i + 3]};
    for (int i = 16; i < 64; ++i) {
        uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        // The unsigned sums wrap modulo 2^32 here and in the rounds, and the algorithm depends on
        // that.
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = _h[0], b = _h[1], c = _h[2], d = _h[3], e = _h[4], f = _h[5], g = _h[6], h = _h[7];
    for (int i = 0; i < 64; ++i) {
        uint32_t S1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
        uint32_t ch = (e & f) ^ (~e & g);
        uint32_t t1 = h + S1 + ch + kK[i] + w[i];
        uint32_t S0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
        uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        uint32_t t2 = S0 + maj;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding to the old state instead of replacing it chains the blocks, so they must be processed
    // in message order.
    _h[0] += a; _h[1] += b; _h[2] += c; _h[3] += d;
    _h[4] += e; _h[5] += f; _h[6] += g; _h[7] += h;
}

void Sha256::Update(std::string_view bytes) {
    _length += bytes.size();
    for (char ch : bytes) {
        _buffer[_used++] = static_cast<uint8_t>(ch);
        // Emptying the buffer as soon as it is full keeps _used at 63 or less between calls, which
        // leaves Finish room for its marker byte.
        if (_used == 64) {
            Block(_buffer.data());
            _used = 0;
        }
    }
}

std::array<uint8_t, 32> Sha256::Finish() {
    // The length covers the message only; the padding below goes straight into the buffer and
    // never counts.
    uint64_t bits = _length * 8;
    _buffer[_used++] = 0x80;
    // The last eight bytes of the final block hold the bit length. A 55-byte message reaches 56
    // with its marker and fits in one block; a 56-byte one reaches 57, so this block is
    // zero-filled and hashed, and the length goes into a second.
    if (_used > 56) {
        while (_used < 64) _buffer[_used++] = 0;
        Block(_buffer.data());
        _used = 0;
    }
    while (_used < 56) _buffer[_used++] = 0;
    for (int i = 7; i >= 0; --i) _buffer[_used++] = static_cast<uint8_t>(bits >> (8 * i));
    Block(_buffer.data());
    std::array<uint8_t, 32> out;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<uint8_t>(_h[i] >> (24 - 8 * j));
    return out;
}

std::array<uint8_t, 32> Sha256::Digest(std::string_view bytes) {
    Sha256 s;
    s.Update(bytes);
    return s.Finish();
}

std::string Sha256::Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : Digest(bytes)) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool SameDigest(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned diff = 0;
    // Differences are gathered without an early exit, so the time taken does not depend on where
    // the first mismatch lies.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return diff == 0;
}

}  // namespace lf
