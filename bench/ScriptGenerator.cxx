// The script generator: line templates filled from a small deterministic random source.
#include "bench/ScriptGenerator.h"

#include <array>

namespace Velmoric {

namespace {

// splitmix64: small, fast and the same everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    // The state moves on by an odd constant and wraps modulo 2^64, so it passes through all 64-bit
    // values before it repeats, and a seed of zero works as well as another. The shifts and
    // multiplications only mix the returned copy.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1; n must not be zero, since it is the divisor.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

 private:
  uint64_t state_;
};

constexpr std::array<const char*, 12> kWords = {"count", "total",  "name",  "value",
                                                "index", "items",  "left",  "right",
                                                "node",  "buffer", "limit", "result"};
constexpr std::array<const char*, 4> kSingleByteText = {"caf\xE9", "na\xEFve", "\xC5ngstr\xF6m",
                                                        "se\xF1or"};
// Characters of two, three and four bytes. The 5 has a literal of its own because a hexadecimal
// escape takes in every hex digit that follows: joined on, it would become part of \xAC.
constexpr std::array<const char*, 4> kUtf8Text = {"caf\xC3\xA9",
                                                  "\xE2\x82\xAC"
                                                  "5",
                                                  "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x99\x82"};

class Writer {
 public:
  Writer(ScriptEncoding encoding, uint64_t seed) : encoding_(encoding), random_(seed) {}

  std::string Word() { return kWords[random_.Below(kWords.size())]; }
  std::string Identifier() { return Word() + std::to_string(random_.Below(100)); }
  std::string Number() { return std::to_string(random_.Below(100000)); }
  std::string Hex() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "0x";
    // The digit count, 1 to 6, is drawn once into n; a draw in the condition would be repeated
    // before every digit.
    for (size_t i = 0, n = 1 + random_.Below(6); i < n; ++i) hex += kDigits[random_.Below(16)];
    return hex;
  }
  std::string Text() {
    // Both tables must keep the same length: it is part of their array type, and the reference
    // binds to either one without a copy.
    const auto& words = encoding_ == ScriptEncoding::utf8 ? kUtf8Text : kSingleByteText;
    return Word() + " " + words[random_.Below(words.size())] + " " + Word();
  }
  std::string Indent(int depth) { return std::string(static_cast<size_t>(depth) * 4, ' '); }

  // One line (with its line feed) of the body of a function at depth.
  std::string Statement(int depth) {
    const std::string in = Indent(depth);
    // The bound must match the number of cases: Below(9) gives 0 to 8, and default takes the 8.
    switch (random_.Below(9)) {
      case 0:
        return in + "if (this." + Word() + " == true) { return " + Number() + "; }\n";
      case 1:
        // Gives three lines, the middle one a level deeper: at depth 2 they are indented by 8, 12
        // and 8 spaces.
        return in + "for (" + Word() + " in " + Identifier() + "(" + Number() + ")) {\n" +
               Indent(depth + 1) + Word() + " = " + Word() + " + " + Hex() + ";\n" + in + "}\n";
      case 2:
        return in + Identifier() + "(\"" + Text() + "\", " + Word() + ");\n";
      case 3:
        return in + "// " + Text() + "\n";
      case 4:
        return in + Word() + " = " + Number() + " * " + Word() + "; // " + Word() + "\n";
      case 5:
        return in + "else { return false; }\n";
      case 6:
        return in + "x = \"" + Text() + "\" + " + Identifier() + "(" + Hex() + ");\n";
      case 7:
        return in + "/* " + Text() + " */ " + Word() + " = this;\n";
      default:
        return in + "return " + Identifier() + "(" + Word() + ", " + Number() + ");\n";
    }
  }

  // A header, a block comment, then a class of a few functions.
  std::string Unit() {
    std::string unit = "// #ID = " + Number() +
                       "\n// #MinimumVersion = " + std::to_string(random_.Below(9)) + "." +
                       std::to_string(random_.Below(10)) + "\n\n/* " + Text() + "\n   " + Text() +
                       " */\nclass " + Identifier() + " {\n";
    // 2 to 5 functions, each with 3 to 10 statements.
    for (size_t f = 0, functions = 2 + random_.Below(4); f < functions; ++f) {
      unit += "    function " + Identifier() + "(" + Word() + ", " + Word() + ") {\n";
      for (size_t s = 0, statements = 3 + random_.Below(8); s < statements; ++s) {
        unit += Statement(2);
      }
      unit += "    }\n";
    }
    return unit + "}\n\n";
  }

 private:
  ScriptEncoding encoding_;
  Random random_;
};

}  // namespace

std::string GenerateScript(size_t size, ScriptEncoding encoding, uint64_t seed) {
  Writer writer(encoding, seed);
  std::string script;
  script.reserve(size + 4096);
  while (true) {
    std::string unit = writer.Unit();
    // A unit that does not fit is dropped whole, so no string, comment or multi-byte character is
    // cut. What was kept ends in a line feed, so the filler starts a line of its own.
    if (script.size() + unit.size() > size) break;
    script += unit;
  }
  // Filled up to the exact size with a line comment of plain ASCII.
  if (script.size() < size) {
    std::string fill = "//";
    // This also shortens: 5 missing bytes give //-- and a line feed, 2 give one slash and a line
    // feed, and 1 gives a lone slash.
    fill.resize(size - script.size(), '-');
    if (fill.size() > 1) fill.back() = '\n';
    script += fill;
  }
  script.resize(size);
  return script;
}

}  // namespace Velmoric
