#include "tools/velmoric/check/CheckFreeze.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/velmoric/check/FreezeSearch.h"
#include "tools/velmoric/system/ResultFile.h"
#include "tools/velmoric/text/DisplayText.h"

namespace Velmoric {

namespace {

// An estimate to one or two figures: its order is what matters.
std::string EstimateText(const FreezeEstimate& estimate) {
  const double seconds = estimate.seconds;
  if (seconds < 1e-4) return "under 0.1 ms";
  if (seconds >= 365 * 86400.0) return "over a year";
  char text[48];
  if (seconds < 1) {
    std::snprintf(text, sizeof text, "%.*f ms", seconds < 0.01 ? 1 : 0, seconds * 1e3);
  } else if (seconds < 60) {
    std::snprintf(text, sizeof text, "%.*f s", seconds < 10 ? 1 : 0, seconds);
  } else if (seconds < 3600) {
    std::snprintf(text, sizeof text, "%.0f min", seconds / 60);
  } else if (seconds < 86400) {
    std::snprintf(text, sizeof text, "%.0f h", seconds / 3600);
  } else {
    std::snprintf(text, sizeof text, "%.0f days", seconds / 86400);
  }
  return std::string("about ") + text;
}

std::string SizeText(size_t bytes) {
  return bytes >= (size_t{1} << 20) ? std::to_string(bytes >> 20) + " MiB"
                                    : std::to_string(bytes >> 10) + " KiB";
}

// prefix + pump x count + suffix, each part escaped and the empty ones left out.
std::string PumpedTextShown(const PumpedText& text, size_t count) {
  std::string shown;
  if (!text.prefix.empty()) shown += QuotedText(text.prefix) + " + ";
  shown += QuotedText(text.pump) + " \xC3\x97 " + std::to_string(count);
  if (!text.suffix.empty()) shown += " + " + QuotedText(text.suffix);
  return shown;
}

std::string GrowthText(const FreezeFinding& finding) {
  char factor[32];
  std::snprintf(factor, sizeof factor, "\xC3\x97%.1f", finding.growth);
  return std::string("its work grows ") + factor +
         (finding.exponential ? " for each added " + QuotedText(finding.text.pump)
                              : std::string(" for each doubling of the text"));
}

std::string EstimatesText(const FreezeFinding& finding) {
  std::string text = "a lex pass of such text would take ";
  const FreezeEstimate* firstStopped = nullptr;
  for (size_t i = 0; i < finding.estimates.size(); ++i) {
    const FreezeEstimate& estimate = finding.estimates[i];
    if (i > 0) text += i + 1 == finding.estimates.size() ? " and " : ", ";
    text += EstimateText(estimate) + " at " + SizeText(estimate.bytes);
    if (estimate.stopped && !firstStopped) firstStopped = &estimate;
  }
  if (firstStopped) {
    text += firstStopped == &finding.estimates.front()
                ? ", each stopped at the limit"
                : ", stopped at the limit from " + SizeText(firstStopped->bytes) + " on";
  }
  return text;
}

}  // namespace

void CheckFreeze(CheckReport& report, int line, const std::string& rule,
                 const boost::regex& pattern, std::vector<FreezeInput>& inputs) {
  const uint64_t work = report.io.freezeWork ? report.io.freezeWork : kFreezeWork;
  const FreezeFinding finding = SearchFreezingText(pattern, work);
  const std::string shown =
      finding.text.pump.empty() ? "" : PumpedTextShown(finding.text, finding.count);
  const std::string stopped =
      finding.stopped ? ", where the regex library's limit stops the rule's scan and it colours "
                        "nothing after"
                      : "";
  switch (finding.verdict) {
    case FreezeVerdict::linear:
      report.Detail(line, rule + ": no text found on which its work grows faster than the text");
      return;
    case FreezeVerdict::unproven:
      report.Warning(line, rule +
                               ": not proven safe: the search for a text that can freeze "
                               "Notepad++ ran out of its fixed work" +
                               (shown.empty() ? "" : " on " + shown) +
                               " before it could tell how the rule's work grows");
      return;
    case FreezeVerdict::freezes:
      report.Fault(line, rule + ": can freeze Notepad++: " + GrowthText(finding) + ", on " + shown +
                             stopped + "; " + EstimatesText(finding));
      break;
    case FreezeVerdict::slow:
      report.Warning(line, rule + ": " + GrowthText(finding) + ", on " + shown + stopped + "; " +
                               EstimatesText(finding));
      break;
  }
  inputs.push_back({line, finding.text.Text(finding.count)});
}

bool WriteFreezeInputs(const std::string& dir, const std::vector<FreezeInput>& inputs,
                       std::string& error) {
  namespace fs = std::filesystem;
  // DIR is the user's own name, taken as every name on the command line is; in it, each file is
  // replaced whole, and a link that stands at a file's name is replaced, never written through.
  const fs::path folder(dir);
  std::error_code code;
  if (!fs::exists(folder, code) && !fs::create_directory(folder, code)) {
    error = "velmoric: " + DisplayLine(dir) +
            ": cannot make the folder: " + DisplayLine(code.message()) + "\n";
    return false;
  }
  if (!fs::is_directory(folder, code)) {
    error = "velmoric: " + DisplayLine(dir) + ": not a folder: nothing written\n";
    return false;
  }
  for (const FreezeInput& input : inputs) {
    const fs::path path = folder / ("line-" + std::to_string(input.line) + ".velmoric");
    if (!ReplaceResultFile(path, input.text)) {
      error = "velmoric: " + DisplayLine(path.string()) + ": cannot write the text\n";
      return false;
    }
  }
  return true;
}

}  // namespace Velmoric
