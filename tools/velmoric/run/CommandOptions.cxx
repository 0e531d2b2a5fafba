// The reading of the tool's command lines.
#include "tools/velmoric/run/CommandOptions.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Velmoric {

namespace {

// The checks come before the conversion, so a sign, a space or an empty text is refused. Nine
// digits give at most 999999999, which fits an int, so atoi cannot overflow. On failure codePage
// keeps its value.
bool ParseCodePage(const std::string& text, int& codePage) {
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  codePage = std::atoi(text.c_str());
  return true;
}

// --time-limit's seconds: whole ones of up to 7 digits (over 100 days), and milliseconds at
// most, so that no limit overflows the watchdog's clock. The message that refuses a value says
// the same, from these two.
constexpr size_t kTimeLimitWholeDigits = 7;
constexpr size_t kTimeLimitDecimals = 3;

// Splits the text at its first point and adds both parts up in milliseconds. limit is written only
// once the whole text has passed. A second point, as in "1.2.3", ends up in the fraction and fails
// the digit test there.
bool ParseTimeLimit(const std::string& text, Watchdog::Clock::duration& limit) {
  const size_t point = text.find('.');
  // Without a point, find gives npos, and substr then takes the whole text.
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  auto digits = [](const std::string& part) {
    return part.find_first_not_of("0123456789") == std::string::npos;
  };
  // digits accepts an empty part, so emptiness is tested on its own: ".5" fails for its empty
  // whole part, "5." for a point with nothing after it, while "5" passes with an empty fraction.
  if (whole.empty() || whole.size() > kTimeLimitWholeDigits || !digits(whole) ||
      !digits(fraction) || fraction.size() > kTimeLimitDecimals ||
      (point != std::string::npos && fraction.empty())) {
    return false;
  }
  long long milliseconds = std::stoll(whole) * 1000;
  // The first decimal is worth 100 ms, the next 10, the third 1: "2.25" gives 2000 + 200 + 50 =
  // 2250. A fourth would count for nothing, as scale is 0 by then, so kTimeLimitDecimals cannot
  // grow without a finer unit here.
  long long scale = 100;
  for (const char digit : fraction) {
    milliseconds += (digit - '0') * scale;
    scale /= 10;
  }
  limit = std::chrono::milliseconds(milliseconds);
  return true;
}

}  // namespace

// The option keeps the address of set, so the variable must live until the arguments are read. The
// same holds for the references that the options below capture.
Option Flag(const char* name, bool& set) {
  return Option{name, &set, nullptr};
}

Option ValueOption(const char* name, ValueReader read) {
  return Option{name, nullptr, std::move(read)};
}

Option TextOption(const char* name, std::string& value) {
  return ValueOption(name, [&value](const std::string& text, std::string&) {
    value = text;
    return true;
  });
}

Option CodePageOption(int& codePage, bool* given) {
  return ValueOption("--code-page",
                     [&codePage, given](const std::string& text, std::string& error) {
                       if (!ParseCodePage(text, codePage)) {
                         error = "--code-page needs a number, not " + text;
                         return false;
                       }
                       // Reached only after a successful read, so a refused value does not count
                       // as given.
                       if (given) *given = true;
                       return true;
                     });
}

Option TimeLimitOption(std::optional<Watchdog::Clock::duration>& limit) {
  return ValueOption("--time-limit", [&limit](const std::string& text, std::string& error) {
    // Parsed into a local first, so that a refused value leaves limit as it was. A zero is stored
    // like any other value, which keeps "0" apart from an option that was not given.
    Watchdog::Clock::duration parsed{};
    if (!ParseTimeLimit(text, parsed)) {
      error = "--time-limit needs seconds: a whole number of 1 to " +
              std::to_string(kTimeLimitWholeDigits) + " digits (at most " +
              std::string(kTimeLimitWholeDigits, '9') + "), or one with a point and 1 to " +
              std::to_string(kTimeLimitDecimals) + " decimals (0.5, 2.125); 0: no limit; not " +
              text;
      return false;
    }
    limit = parsed;
    return true;
  });
}

bool ReadArguments(const std::vector<std::string>& args, const std::vector<Option>& options,
                   const ValueReader& operand, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Option* option = nullptr;
    // Names are compared whole, so "--rules=x" does not match --rules and is refused as unknown.
    // When two entries share a name, the earlier one is taken.
    for (const Option& known : options) {
      if (known.name == arg) {
        option = &known;
        break;
      }
    }
    if (option && option->flag) {
      *option->flag = true;
    } else if (option) {
      if (i + 1 == args.size()) {
        error = arg + " needs a value";
        return false;
      }
      // The next argument is taken as the value whatever it looks like, even when it starts with
      // '-', and the increment keeps the loop from reading it again as an argument.
      if (!option->read(args[++i], error)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg + " (see velmoric --help)";
      return false;
    } else if (!operand(arg, error)) {
      return false;
    }
  }
  return true;
}

// Rebuilds the text from the duration, so the digits are normalised: a limit given as "0.50" is
// 500 ms and comes back as "0.5".
std::string TimeLimitText(Watchdog::Clock::duration limit) {
  const long long milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
  std::string text = "--time-limit " + std::to_string(milliseconds / 1000);
  // Whole seconds get no point. Otherwise the rest is padded to three digits before its trailing
  // zeros go: 2050 ms gives ".050", then ".05". As the rest is not zero, the loop stops at a digit
  // before it reaches the point.
  if (const long long rest = milliseconds % 1000) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03lld", rest);
    std::string digits = fraction;
    while (digits.back() == '0') digits.pop_back();
    text += digits;
  }
  return text;
}

bool ParsePluginOptions(const char* command, const std::vector<std::string>& args,
                        const std::vector<Option>& more, PluginOptions& options,
                        std::string& error) {
  std::vector<Option> table = {Flag("--dark", options.dark), TextOption("--rules", options.rules),
                               CodePageOption(options.codePage),
                               TextOption("--library", options.library),
                               TimeLimitOption(options.timeLimit)};
  // The command's own options come after the shared ones, so an entry in more cannot replace a
  // shared option of the same name.
  table.insert(table.end(), more.begin(), more.end());
  const bool read = ReadArguments(
      args, table,
      [&options](const std::string& script, std::string& tooMany) {
        // A script that is not empty is the sign that one was given already. An empty argument
        // therefore leaves the command without a script, and the check after the reading refuses
        // it.
        if (!options.script.empty()) {
          tooMany = "more than one script given: " + script;
          return false;
        }
        options.script = script;
        return true;
      },
      error);
  if (!read) return false;
  if (options.script.empty()) {
    error = std::string(command) + " needs a script (see velmoric --help)";
    return false;
  }
  return true;
}

}  // namespace Velmoric
