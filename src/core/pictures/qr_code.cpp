/*
 * Turns up to 106 bytes into a QR code at level M and draws it as a PNG. EncodeQrCode picks the
 * smallest version that fits and packs the mode, the count, the bytes and the padding into data
 * codewords. It adds Reed-Solomon codewords to each block and interleaves them. Symbol then draws
 * the fixed patterns, which marks those modules as function modules, then places the codewords in
 * the modules left over and masks them. DrawFunctionPatterns must run first so that DrawCodewords
 * skips the fixed modules. QrCodePng scales the grid onto a white square.
 */
#include "core/pictures/qr_code.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/pictures/png_writer.h"

namespace quillo {
namespace {

using Grid = std::vector<std::vector<bool>>;

// Level M: data codewords and error-correction codewords per block, blocks, for versions 1-6.
struct VersionShape {
  int dataCodewords;
  int eccPerBlock;
  int blocks;
};
constexpr VersionShape kShapes[] = {{16, 10, 1}, {28, 16, 1}, {44, 26, 1},
                                    {64, 18, 2}, {86, 24, 2}, {108, 16, 4}};
// kMask only feeds the format bits; ApplyMask tests (x + y) % 2 itself, so that test must change
// along with kMask.
constexpr int kMask = 0;  // (row + column) even; any of the eight masks reads correctly

// GF(256) product modulo 0x11D, scanning y from its top bit: each step doubles z, reducing it when
// bit 8 would be set, then adds x where that bit of y is set.
std::uint8_t Multiply(std::uint8_t x, std::uint8_t y) {
  int z = 0;
  for (int i = 7; i >= 0; --i) {
    z = (z << 1) ^ ((z >> 7) * 0x11D);
    z ^= ((y >> i) & 1) * x;
  }
  return static_cast<std::uint8_t>(z);
}

// Generator polynomial, the product of (x - 2^i) for i below degree, highest coefficient first
// with the leading 1 left out; each pass multiplies in one more factor.
std::vector<std::uint8_t> ReedSolomonDivisor(int degree) {
  std::vector<std::uint8_t> result(degree, 0);
  result[degree - 1] = 1;
  std::uint8_t root = 1;
  for (int i = 0; i < degree; ++i) {
    for (int j = 0; j < degree; ++j) {
      result[j] = Multiply(result[j], root);
      if (j + 1 < degree) result[j] ^= result[j + 1];
    }
    root = Multiply(root, 0x02);
  }
  return result;
}

// Remainder of data times x^degree divided by the generator, run as a shift register: each byte
// XORed with the front coefficient gives the multiple of the divisor to subtract after the shift.
std::vector<std::uint8_t> ReedSolomonRemainder(const std::vector<std::uint8_t>& data,
                                               const std::vector<std::uint8_t>& divisor) {
  std::vector<std::uint8_t> result(divisor.size(), 0);
  for (std::uint8_t b : data) {
    const std::uint8_t factor = b ^ result.front();
    result.erase(result.begin());
    result.push_back(0);
    for (std::size_t i = 0; i < result.size(); ++i) result[i] ^= Multiply(divisor[i], factor);
  }
  return result;
}

class Symbol {
 public:
  explicit Symbol(int version)
      : version_(version), size_(version * 4 + 17), dark_(size_, std::vector<bool>(size_)),
        function_(size_, std::vector<bool>(size_)) {}

  // The timing lines go down first so that the finders overwrite their ends. Versions 2 to 6 have
  // a single alignment pattern, centred at size-7 on both axes.
  void DrawFunctionPatterns() {
    for (int i = 0; i < size_; ++i) {
      Set(6, i, i % 2 == 0);  // timing patterns
      Set(i, 6, i % 2 == 0);
    }
    Finder(3, 3);
    Finder(size_ - 4, 3);
    Finder(3, size_ - 4);
    if (version_ >= 2) Alignment(size_ - 7, size_ - 7);
    DrawFormat();  // reserves the format areas; drawn again once the mask is known
  }

  void DrawCodewords(const std::vector<std::uint8_t>& codewords) {
    std::size_t bit = 0;
    // Two-column strips run from the right edge and alternate up and down, the first one going up.
    // Column 6 holds timing, so that strip moves to columns 5 and 4. Modules past the last bit
    // stay light until masking.
    for (int right = size_ - 1; right >= 1; right -= 2) {
      if (right == 6) right = 5;
      for (int vertical = 0; vertical < size_; ++vertical) {
        for (int j = 0; j < 2; ++j) {
          const int x = right - j;
          const bool upward = ((right + 1) & 2) == 0;
          const int y = upward ? size_ - 1 - vertical : vertical;
          if (function_[y][x] || bit >= codewords.size() * 8) continue;
          dark_[y][x] = ((codewords[bit >> 3] >> (7 - (bit & 7))) & 1) != 0;
          ++bit;
        }
      }
    }
  }

  void ApplyMask() {
    for (int y = 0; y < size_; ++y) {
      for (int x = 0; x < size_; ++x) {
        if (!function_[y][x] && (x + y) % 2 == 0) dark_[y][x] = !dark_[y][x];
      }
    }
    DrawFormat();
  }

  const Grid& Modules() const { return dark_; }

 private:
  void Set(int x, int y, bool dark) {
    dark_[y][x] = dark;
    function_[y][x] = true;
  }
  void Finder(int cx, int cy) {
    for (int dy = -4; dy <= 4; ++dy) {
      for (int dx = -4; dx <= 4; ++dx) {
        const int x = cx + dx, y = cy + dy;
        if (x < 0 || y < 0 || x >= size_ || y >= size_) continue;
        const int distance = std::max(std::abs(dx), std::abs(dy));
        Set(x, y, distance != 2 && distance != 4);
      }
    }
  }
  void Alignment(int cx, int cy) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) Set(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
    }
  }
  // Format word: the 5 bits of level and mask, a 10-bit BCH remainder from 0x537, then XOR 0x5412.
  // Bits 0-8 go around the top-left finder and skip the timing modules, bits 9-14 continue along
  // row 8, and a second copy is split between top-right (0-7) and bottom-left (8-14).
  void DrawFormat() {
    const int data = (0 << 3) | kMask;  // level M has the format bits 00
    int remainder = data;
    for (int i = 0; i < 10; ++i) remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    const int bits = ((data << 10) | remainder) ^ 0x5412;
    auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    for (int i = 0; i <= 5; ++i) Set(8, i, bit(i));
    Set(8, 7, bit(6));
    Set(8, 8, bit(7));
    Set(7, 8, bit(8));
    for (int i = 9; i < 15; ++i) Set(14 - i, 8, bit(i));
    for (int i = 0; i < 8; ++i) Set(size_ - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i) Set(8, size_ - 15 + i, bit(i));
    Set(8, size_ - 8, true);  // the dark module
  }

  int version_;
  int size_;
  Grid dark_;
  Grid function_;
};

}  // namespace

std::optional<Grid> EncodeQrCode(std::string_view bytes) {
  int version = 0;
  for (int v = 1; v <= 6; ++v) {
    // 12 bits are the 4-bit mode and the 8-bit count. Example: 20 bytes need 172 bits, version 1
    // holds 128 and version 2 holds 224, so version 2 is chosen.
    if (static_cast<int>(bytes.size()) * 8 + 12 <= kShapes[v - 1].dataCodewords * 8) {
      version = v;
      break;
    }
  }
  if (version == 0) return std::nullopt;
  const VersionShape& shape = kShapes[version - 1];

  // Byte mode, an 8-bit count, the bytes, a terminator, then the pad codewords.
  std::vector<bool> bits;
  auto append = [&bits](unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) bits.push_back(((value >> i) & 1) != 0);
  };
  append(0x4, 4);
  append(static_cast<unsigned>(bytes.size()), 8);
  for (char c : bytes) append(static_cast<unsigned char>(c), 8);
  const std::size_t capacity = static_cast<std::size_t>(shape.dataCodewords) * 8;
  // Up to four terminator zeros, fewer when capacity is nearly used, then zeros to a byte
  // boundary, then pads alternating 0xEC and 0x11. Example: 10 bytes in version 1 fill 92 bits,
  // the terminator makes 96, and EC 11 EC 11 fill the rest.
  append(0, static_cast<int>(std::min<std::size_t>(4, capacity - bits.size())));
  append(0, static_cast<int>((8 - bits.size() % 8) % 8));
  for (unsigned pad = 0xEC; bits.size() < capacity; pad ^= 0xEC ^ 0x11) append(pad, 8);
  std::vector<std::uint8_t> data(shape.dataCodewords, 0);
  for (std::size_t i = 0; i < bits.size(); ++i) data[i >> 3] |= static_cast<std::uint8_t>(bits[i] << (7 - (i & 7)));

  // Equal blocks for these versions; codewords interleave block by block.
  const int perBlock = shape.dataCodewords / shape.blocks;
  const std::vector<std::uint8_t> divisor = ReedSolomonDivisor(shape.eccPerBlock);
  std::vector<std::vector<std::uint8_t>> blocks, eccs;
  for (int b = 0; b < shape.blocks; ++b) {
    blocks.emplace_back(data.begin() + b * perBlock, data.begin() + (b + 1) * perBlock);
    eccs.push_back(ReedSolomonRemainder(blocks.back(), divisor));
  }
  std::vector<std::uint8_t> codewords;
  // The i-th codeword of every block is taken in turn, the data first and then the error
  // correction.
  for (int i = 0; i < perBlock; ++i) {
    for (const auto& block : blocks) codewords.push_back(block[i]);
  }
  for (int i = 0; i < shape.eccPerBlock; ++i) {
    for (const auto& ecc : eccs) codewords.push_back(ecc[i]);
  }

  Symbol symbol(version);
  symbol.DrawFunctionPatterns();
  symbol.DrawCodewords(codewords);
  symbol.ApplyMask();
  return symbol.Modules();
}

std::optional<std::string> QrCodePng(std::string_view bytes, int side) {
  const std::optional<Grid> modules = EncodeQrCode(bytes);
  if (!modules) return std::nullopt;
  const int count = static_cast<int>(modules->size());
  // count + 8 leaves four quiet modules on each side. Example: 21 modules in 200 pixels gives
  // scale 6, a 126-pixel code and offset 37. A side that is zero, negative or below count + 8
  // gives a scale below 1, and nothing is returned.
  const int scale = side / (count + 8);
  if (scale < 1) return std::nullopt;
  const int offset = (side - count * scale) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 0xFF);
  for (int y = 0; y < count * scale; ++y) {
    for (int x = 0; x < count * scale; ++x) {
      if (!(*modules)[y / scale][x / scale]) continue;
      std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y + offset) * side + x + offset) * 4];
      pixel[0] = pixel[1] = pixel[2] = 0;
    }
  }
  return EncodePng(side, side, rgba);
}

}  // namespace quillo
