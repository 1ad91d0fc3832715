#include "core/text/pinyin_match.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/text/pinyin.h"
#include "core/text/text.h"

namespace quillo {
namespace {

constexpr unsigned kSeveralLetters = 31;
constexpr std::uint64_t kOnes = 0x0101010101010101ull;

// The codes of four-byte characters, which no two-byte character's code has (27 is no letter;
// several letters never share a family): without readings, and with readings (several
// letters, whatever they are).
constexpr unsigned char kFourByteWithout = 0xFB;
constexpr unsigned char kFourByteWith = 0xFF;

bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// The letters that may follow a reading's first, in three families (1-3), so that a code tells
// a character that may take two letters of a query or more from one that takes only one.
unsigned FamilyOfSecondLetter(char letter) {
  switch (letter) {
    case 'a': case 'e': case 'o': return 1;
    case 'i': case 'u': case 'v': return 2;
    default: return 3;
  }
}

// A two-byte character's letter code from its readings: the first letter they share (31 when
// they differ, 0 when there are none) and, in bits 5-6, the family their second letters share
// (0 when they differ or there is none).
unsigned char ReadingsCode(const PinyinReadings& readings) {
  if (readings.empty()) return 0x80;
  const char first = readings[0][0];
  unsigned family = 0;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (readings[i][0] != first) return 0x80 | kSeveralLetters;
    if (readings[i].size() < 2) continue;  // takes one letter whatever follows it
    const unsigned next = FamilyOfSecondLetter(readings[i][1]);
    family = family == 0 || family == next ? next : 4;
  }
  return static_cast<unsigned char>(0x80 | (family == 4 ? 0 : family) << 5 | (first & 0x1F));
}

// Every two-byte code's letter code, worked out once.
const unsigned char* TwoByteCodes() {
  static const std::unique_ptr<unsigned char[]> table = [] {
    auto codes = std::make_unique<unsigned char[]>(126 * 190);
    for (unsigned i = 0; i < 126 * 190; ++i) {
      const unsigned trail = i % 190 + 0x40;
      const char bytes[2] = {static_cast<char>(0x81 + i / 190),
                             static_cast<char>(trail < 0x7F ? trail : trail + 1)};
      codes[i] = ReadingsCode(ReadingsOfCharacter({bytes, 2}));
    }
    return codes;
  }();
  return table.get();
}

unsigned TwoByteIndex(unsigned char lead, unsigned char trail) {
  return (lead - 0x81) * 190 + (trail - (trail < 0x7F ? 0x40 : 0x41));
}

unsigned char CodeOf(std::string_view text, std::size_t pos, std::size_t length) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data() + pos);
  if (length == 2) return TwoByteCodes()[TwoByteIndex(b[0], b[1])];
  if (length == 4) return ReadingsAt(text, pos).empty() ? kFourByteWithout : kFourByteWith;
  if (b[0] >= 0x80) return 0;
  return IsAsciiLetter(b[0]) ? b[0] | 0x20 : b[0];
}

std::size_t LengthOfCode(unsigned char code) {
  if (code < 0x80) return 1;
  return (code & kFourByteWithout) == kFourByteWithout ? 4 : 2;
}

using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kBlock = sizeof(Block);
static_assert(kBlock == PinyinQuery::kStartsSpan);
// Padding's letter code: the low five bits of no letter.
constexpr unsigned char kNoLetter = 27;

Block Splat(unsigned value) {
  Block block;
  std::memset(&block, static_cast<int>(value), sizeof(block));
  return block;
}

Block CodesOf(const char* codes) {
  Block block;
  std::memcpy(&block, codes, sizeof(block));
  return block;
}

Block LowsOf(const char* codes) { return CodesOf(codes) & Splat(0x1F); }

// One block per bit of `set` (bit n for value n), each holding that value; none for 0 (any).
std::vector<Block> Splats(std::uint32_t set) {
  std::vector<Block> blocks;
  for (; set != 0; set &= set - 1) blocks.push_back(Splat(static_cast<unsigned>(std::countr_zero(set))));
  return blocks;
}

// 0xFF in each byte of `lows` whose value one of `values` holds.
Block Fitting(Block lows, const std::vector<Block>& values) {
  Block fits = {};
  for (const Block& value : values) fits |= reinterpret_cast<Block>(lows == value);
  return fits;
}

// Bit n for each byte n of `block` that is 0xFF (the others are 0).
std::uint32_t MaskOf(Block block) {
  std::uint64_t halves[2];
  std::memcpy(halves, &block, sizeof(halves));
  // The multiplication gathers the bytes' low bits into the top byte, byte n's at bit 56 + n.
  const auto gather = [](std::uint64_t half) {
    return static_cast<std::uint32_t>(((half & kOnes) * 0x0102040810204080ull) >> 56);
  };
  return gather(halves[0]) | gather(halves[1]) << 8;
}

// How many bytes of `v` have their top bit set.
unsigned CountTopBits(std::uint64_t v) { return static_cast<unsigned>((((v >> 7) & kOnes) * kOnes) >> 56); }

// The top bit of each byte of `codes` that is a four-byte character's, and no other bit.
std::uint64_t FourByteMarks(std::uint64_t codes) {
  const std::uint64_t missing = ~(codes | (kOnes * static_cast<unsigned char>(~kFourByteWithout)));
  // Exactly the bytes of `missing` that are zero get their top bit.
  const std::uint64_t low7 = kOnes * 0x7F;
  return ~(((missing & low7) + low7) | missing | low7);
}

}  // namespace

void AppendLetterCodes(std::string_view text, std::string& codes) {
  const unsigned char* twoByte = TwoByteCodes();
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t out = codes.size();
  codes.resize(out + text.size());  // at most one code per byte
  for (std::size_t pos = 0; pos < text.size();) {
    // ASCII and two-byte characters, nearly all of a text, without a call.
    if (b[pos] < 0x80) {
      codes[out++] = static_cast<char>(IsAsciiLetter(b[pos]) ? b[pos] | 0x20 : b[pos]);
      ++pos;
    } else if (pos + 1 < text.size() && b[pos] != 0x80 && b[pos] != 0xFF && b[pos + 1] >= 0x40 &&
               b[pos + 1] != 0x7F && b[pos + 1] != 0xFF) {
      codes[out++] = static_cast<char>(twoByte[TwoByteIndex(b[pos], b[pos + 1])]);
      pos += 2;
    } else {
      const std::size_t length = CharLengthAt(text, pos);
      codes[out++] = static_cast<char>(CodeOf(text, pos, length));
      pos += length;
    }
  }
  codes.resize(out);
}

std::size_t BytesOfLetterCodes(const char* codes, std::size_t count) {
  std::size_t bytes = count;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, codes + i, 8);
    // Each code with the top bit adds one byte, each of a four-byte character two more.
    bytes += CountTopBits(word) + 2 * CountTopBits(FourByteMarks(word));
  }
  for (; i < count; ++i) bytes += LengthOfCode(static_cast<unsigned char>(codes[i])) - 1;
  return bytes;
}

PinyinQuery::PinyinQuery(std::string_view query) {
  std::string letters;
  for (std::size_t pos = 0; pos < query.size();) {
    const std::size_t length = CharLengthAt(query, pos);
    const auto first = static_cast<unsigned char>(query[pos]);
    const char letter = IsAsciiLetter(first) ? static_cast<char>(first | 0x20) : '\0';
    tokens_.push_back({query.substr(pos, length), letter, CodeOf(query, pos, length) & 0x1Fu});
    letters += letter;
    pos += length;
  }
  reached_.resize(tokens_.size() + 1);
  next_.resize(tokens_.size() + 1);
  if (tokens_.empty()) return;
  startLetter_ = tokens_[0].low;
  letters_[0] = 1u << startLetter_ | 1u << kSeveralLetters;
  if (tokens_[0].letter == 0) firstCode_ = CodeOf(query, 0, tokens_[0].bytes.size());
  if (tokens_.size() < 64) FindTakes(letters);
  for (std::size_t c = 0; c < std::size(letters_); ++c) splats_[c] = Splats(letters_[c]);
  if (tokens_[0].letter != 0 && tokens_.size() < 64) FindFirstReach();
}

void PinyinQuery::FindFirstReach() {
  firstReach_.assign(126 * 190, 0);
  const unsigned char* codes = TwoByteCodes();
  for (unsigned i = 0; i < firstReach_.size(); ++i) {
    const unsigned low = codes[i] & 0x1F;
    if (low != startLetter_ && low != kSeveralLetters) continue;
    const unsigned trail = i % 190 + 0x40;
    const char bytes[2] = {static_cast<char>(0x81 + i / 190), static_cast<char>(trail < 0x7F ? trail : trail + 1)};
    const PinyinReadings readings = ReadingsOfCharacter({bytes, 2});
    for (std::size_t r = 0; r < readings.size(); ++r) {
      for (std::size_t k = 0; k < readings[r].size() && k < tokens_.size() && tokens_[k].letter == readings[r][k]; ++k) {
        firstReach_[i] |= 2ull << k;
      }
    }
  }
}

void PinyinQuery::FindTakes(std::string_view letters) {
  // A character with readings may take from a letter on the letters that begin a reading.
  for (std::size_t q = 0; q < tokens_.size(); ++q) {
    std::size_t taken = 1;
    while (q + taken < tokens_.size() && BeginsAReading(letters.substr(q, taken + 1))) ++taken;
    tokens_[q].takes = ((1ull << taken) - 1) << (q + 1);
    tokensOf_[tokens_[q].low] |= 1ull << q;
    if (tokens_[q].letter) letterTokens_ |= 1ull << q;
    // A character takes a second letter only when its readings' second letters may be it.
    longTakers_[0] |= 1ull << q;
    if (q + 1 < tokens_.size() && tokens_[q + 1].letter) {
      longTakers_[FamilyOfSecondLetter(tokens_[q + 1].letter)] |= 1ull << q;
    }
  }
  tokensOf_[kSeveralLetters] = ~0ull;
  // Each next character starts at a query position the ones before may reach, until a match
  // may be whole.
  std::uint64_t starts = 1;
  for (std::size_t c = 1; c < std::size(letters_); ++c) {
    std::uint64_t reached = 0;
    for (std::uint64_t left = starts; left != 0; left &= left - 1) reached |= tokens_[std::countr_zero(left)].takes;
    if (reached >> tokens_.size() & 1) return;
    letters_[c] = 1u << kSeveralLetters;
    for (std::uint64_t left = reached; left != 0; left &= left - 1) letters_[c] |= 1u << tokens_[std::countr_zero(left)].low;
    starts = reached;
  }
}

bool PinyinQuery::MayStartAt(const char* codes, std::size_t i, std::size_t end) const {
  const auto code = static_cast<unsigned char>(codes[i]);
  if (firstCode_ >= 0 ? code != firstCode_ : (code & 0x1F) != startLetter_ && (code & 0x1F) != kSeveralLetters) {
    return false;
  }
  return tokens_.size() >= 64 || MayReachTheEnd(codes + i, end - i, 1);
}

bool PinyinQuery::MayMatchAt(std::string_view text, const char* codes, std::size_t chars) const {
  // A character typed as itself starts only the same character.
  if (firstCode_ >= 0) return text.starts_with(tokens_[0].bytes);
  const auto code = static_cast<unsigned char>(codes[0]);
  if (firstReach_.empty() || LengthOfCode(code) != 2) return true;
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  const std::uint64_t reached = firstReach_[TwoByteIndex(b[0], b[1])];
  return reached != 0 && (reached >> tokens_.size() & 1 || MayReachTheEnd(codes + 1, chars - 1, reached));
}

bool PinyinQuery::MayReachTheEnd(const char* codes, std::size_t chars, std::uint64_t reached) const {
  // Judged by the letter codes alone, so that the text is read only where a match is likely.
  const std::uint64_t done = 1ull << tokens_.size();
  for (std::size_t c = 0; c < chars && reached != 0; ++c) {
    const auto code = static_cast<unsigned char>(codes[c]);
    const unsigned low = code & 0x1F;
    const std::uint64_t fits = reached & (done - 1) & tokensOf_[low];
    // A character with readings takes letters on, as far as its second letters let it; any
    // other takes one token.
    const std::uint64_t taking = (code & 0x80) && low != 0 ? fits & letterTokens_ : 0;
    const std::uint64_t takingMore = taking & longTakers_[low == kSeveralLetters ? 0 : code >> 5 & 3];
    std::uint64_t next = (fits & ~takingMore) << 1;
    for (std::uint64_t left = takingMore; left != 0; left &= left - 1) next |= tokens_[std::countr_zero(left)].takes;
    if (next & done) return true;
    reached = next;
  }
  return false;
}

std::size_t PinyinQuery::NextStarts(const char* codes, std::size_t from, std::size_t end,
                                    std::uint32_t& starts) const {
  // Sixteen codes at a time, with the two after each of them.
  const auto look = [&](const char* block) {
    // A character typed as itself: only its own letter code.
    Block fits = firstCode_ >= 0 ? reinterpret_cast<Block>(CodesOf(block) == Splat(static_cast<unsigned>(firstCode_)))
                                 : Fitting(LowsOf(block), splats_[0]);
    for (std::size_t c = 1; c < std::size(letters_) && letters_[c] != 0; ++c) fits &= Fitting(LowsOf(block + c), splats_[c]);
    return MaskOf(fits);
  };
  std::size_t i = from;
  for (; i + kBlock + std::size(letters_) - 1 <= end; i += kBlock) {
    if ((starts = look(codes + i)) != 0) return i;
  }
  if (i >= end) return end;
  // The last codes, padded; a position the padding lets through is judged by MayStartAt.
  char block[2 * kBlock];
  std::memset(block, kNoLetter, sizeof(block));
  std::memcpy(block, codes + i, end - i);
  starts = look(block) & ((1u << (end - i)) - 1);
  return starts != 0 ? i : end;
}

PinyinQuery::Match PinyinQuery::MatchAt(std::string_view text, const char* codes, bool toTheEnd) const {
  const std::size_t size = tokens_.size();
  Match match;
  if (size == 0) return match;
  std::fill(reached_.begin(), reached_.end(), 0);
  reached_[0] = 1;
  std::size_t low = 0, high = 0;  // the reached positions lie in [low, high]
  std::size_t pos = 0;
  for (std::size_t c = 0; pos < text.size(); ++c) {
    const auto code = static_cast<unsigned char>(codes[c]);
    const std::size_t length = std::min(LengthOfCode(code), text.size() - pos);
    const std::string_view character = text.substr(pos, length);
    const PinyinReadings readings = (code & 0x80) && (code & 0x1F) ? ReadingsOfCharacter(character) : PinyinReadings{};
    std::size_t nextLow = size + 1, nextHigh = 0;
    const auto reach = [&](std::size_t q) {
      next_[q] = 1;
      nextLow = std::min(nextLow, q);
      nextHigh = std::max(nextHigh, q);
    };
    for (std::size_t q = low; q <= high && q < size; ++q) {
      if (!reached_[q]) continue;
      const Token& token = tokens_[q];
      if (token.letter ? code == static_cast<unsigned char>(token.letter) : character == token.bytes) reach(q + 1);
      if (!token.letter) continue;
      for (std::size_t r = 0; r < readings.size(); ++r) {
        const std::string_view reading = readings[r];
        for (std::size_t k = 0; k < reading.size() && q + k < size && tokens_[q + k].letter == reading[k]; ++k) {
          reach(q + k + 1);
        }
      }
    }
    std::fill(reached_.begin() + low, reached_.begin() + high + 1, 0);
    pos += length;
    if (nextLow > nextHigh) break;
    reached_.swap(next_);
    low = nextLow;
    high = nextHigh;
    if (reached_[size]) {
      if (match.bytes == 0) match.bytes = pos;
      if (!toTheEnd) break;
      if (pos == text.size()) match.coversText = true;
    }
  }
  return match;
}

}  // namespace quillo
