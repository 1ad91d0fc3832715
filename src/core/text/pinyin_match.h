// Matching what a user types against GB18030 text: ASCII letters without regard to case, and
// each Chinese character by itself or by any beginning of one of its readings, so "nh",
// "nihao", "ninh" and "您hao" all find 您好.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

// Letter codes: one byte per character of a text, precomputed so that a search scans one
// byte per character for the places a match may start and steps over whole characters
// without reading the text. ASCII characters keep their byte, letters lowercased; a byte that
// is no character is 0. A two-byte character's code has the top bit; its low five bits give
// the letter a match of it starts with (1-26 for a-z, as in ASCII), 31 when its readings start
// with different letters, 0 when it has none; bits 5-6 the family of the letter after that
// (1: a e o, 2: i u v, 3: any other), 0 when its readings' second letters differ in family.
// A four-byte character's code is 0xFF when it has readings, 0xFB when not.
void AppendLetterCodes(std::string_view text, std::string& codes);

// The bytes of the characters that `count` letter codes stand for.
std::size_t BytesOfLetterCodes(const char* codes, std::size_t count);

class PinyinQuery {
 public:
  explicit PinyinQuery(std::string_view query);
  bool empty() const { return tokens_.empty(); }

  // Whether character `i` of the `end` characters whose letter codes `codes` holds may start
  // a match, judged by the codes alone (MatchAt reads the text).
  bool MayStartAt(const char* codes, std::size_t i, std::size_t end) const;
  // MayStartAt's judgement, finer, of the first of the `chars` characters of `text`: that
  // one judged by its readings when it is a two-byte character. Only after MayStartAt.
  bool MayMatchAt(std::string_view text, const char* codes, std::size_t chars) const;
  // The first of the spans of kStartsSpan positions from `from` on that holds a position
  // (before `end`) whose letter code and the next two fit the first characters of a match, and
  // in `starts` those positions, bit n for the span's first + n; `end` when there is none. A
  // quick sweep over the codes alone: MayStartAt judges the positions it finds.
  static constexpr std::size_t kStartsSpan = 16;
  std::size_t NextStarts(const char* codes, std::size_t from, std::size_t end, std::uint32_t& starts) const;

  // A match of the whole query starting at the first character of `text`, whose letter codes
  // `codes` holds: the bytes of its shortest form (0: none), and, when `toTheEnd`, whether
  // some form of it covers all of `text`.
  struct Match {
    std::size_t bytes = 0;
    bool coversText = false;
  };
  Match MatchAt(std::string_view text, const char* codes, bool toTheEnd) const;

 private:
  struct Token {
    std::string_view bytes;  // the character as typed
    char letter = 0;         // an ASCII letter, lowercased; 0 for any other character
    unsigned low = 0;        // the low five bits of its letter code
    // The query positions after it that a character with readings may reach from it: the
    // run of letters from it that begins a reading (queries under 64 characters).
    std::uint64_t takes = 0;
  };
  // Each token's takes and the letters of a match's first characters that follow from them.
  void FindTakes(std::string_view letters);
  // firstReach_ for a query that starts with a letter.
  void FindFirstReach();
  // Whether `chars` characters, from query positions `reached`, may reach its end.
  bool MayReachTheEnd(const char* codes, std::size_t chars, std::uint64_t reached) const;

  std::vector<Token> tokens_;
  // The query positions whose token a letter code's low five bits fit (bit q for position q),
  // and those of letters.
  std::uint64_t tokensOf_[32] = {};
  std::uint64_t letterTokens_ = 0;
  // The query positions from which a character of each family (bits 5-6 of its code) may
  // take more than one letter.
  std::uint64_t longTakers_[4] = {};
  unsigned startLetter_ = 0;  // the low five bits of the first character's letter code
  // The letter code of a match's first character when the query starts with anything but a
  // letter (a character typed as itself); -1 when it starts with a letter.
  int firstCode_ = -1;
  // Sixteen letter codes, looked at together (the compilers turn this into vector instructions).
  using Block = unsigned char __attribute__((vector_size(16)));
  // The low five bits the first characters of a match may have (bit n for n; 0: any), and
  // a block filled with each of them.
  std::uint32_t letters_[3] = {};
  std::vector<Block> splats_[3];
  // The query positions each two-byte character (by its index) reaches as a match's first.
  std::vector<std::uint64_t> firstReach_;
  // The query positions a match can have reached, before and after one more character.
  mutable std::vector<unsigned char> reached_, next_;
};

}  // namespace quillo
