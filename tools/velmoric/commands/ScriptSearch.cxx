// The search for scripts under the paths given to velmoric test.
#include "tools/velmoric/commands/ScriptSearch.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "rules/DefaultRuleDocument.h"
#include "rules/RuleDocument.h"
#include "tools/velmoric/system/FileText.h"
#include "tools/velmoric/system/Process.h"
#include "tools/velmoric/text/DisplayText.h"
#include "tools/velmoric/text/RuleFileText.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

// The extension of scripts whose rules list none.
constexpr const char* kDefaultExtension = "velmoric";

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The expectations and results that test keeps beside a script are never scripts themselves.
bool IsResultFile(const std::string& name) {
  for (const char* end :
       {".light.styled", ".dark.styled", ".light.styled.new", ".dark.styled.new"}) {
    if (EndsWith(name, end)) return true;
  }
  return false;
}

// shown, a path as the user gave it, with below it.
std::string Join(const std::string& shown, const fs::path& below) {
  if (below.empty()) return shown;
  // "." is where the names are: the folder of the tool's messages already.
  if (shown == ".") return below.generic_u8string();
  std::string joined = shown;
  const bool separated = !joined.empty() && (joined.back() == '/'
#if defined(_WIN32)
                                             || joined.back() == '\\'
#endif
                                            );
  if (!joined.empty() && !separated) joined += '/';
  return joined + below.generic_u8string();
}

// The rule files met so far, read once each, and the extensions of their scripts.
class RuleFiles {
 public:
  explicit RuleFiles(std::string option) : option_(std::move(option)) {}

  // The rules of the scripts in folder (shown as shownFolder) into rules, and their
  // extensions; null, with error set, when they cannot be had.
  const std::vector<std::string>* RulesOfFolder(const fs::path& folder,
                                                const std::string& shownFolder, std::string& rules,
                                                std::string& error) {
    if (!option_.empty()) {
      rules = option_;
    } else {
      const fs::path candidate = folder / kRuleFileName;
      rules.clear();
      if (IsLink(candidate)) {
        error = Join(shownFolder, kRuleFileName) +
                ": is a link, which test does not follow to a folder's rules; name the rule "
                "file with --rules";
        return nullptr;
      }
      std::error_code failed;
      if (fs::exists(fs::symlink_status(candidate, failed)))
        rules = Join(shownFolder, kRuleFileName);
    }
    const auto known = extensions_.find(rules);
    if (known != extensions_.end()) return &known->second;
    tinyxml2::XMLDocument document;
    if (rules.empty()) {
      document.Parse(defaultRuleDocument.data(), defaultRuleDocument.size());
    } else {
      std::string text;
      if (!ReadFileText(rules, text, error)) return nullptr;
      if (!ParseRuleFile(rules, text, document, error)) return nullptr;
    }
    return &extensions_.emplace(rules, ScriptExtensions(document)).first->second;
  }

 private:
  const std::string option_;
  std::map<std::string, std::vector<std::string>> extensions_;
};

// The folder of the script at path, as it is opened and as it is shown.
std::pair<fs::path, std::string> FolderOf(const std::string& path) {
  const fs::path parent = fs::u8path(path).parent_path();
  if (parent.empty()) return {fs::path("."), std::string()};
  return {parent, parent.u8string()};
}

bool SearchFolder(const std::string& shown, RuleFiles& ruleFiles, std::vector<TestScript>& scripts,
                  std::string& error) {
  const fs::path root = fs::u8path(shown);
  struct Found {
    fs::path below;
    std::string rules;
  };
  std::vector<Found> found;
  std::error_code failed;
  fs::recursive_directory_iterator entries(root, fs::directory_options::none, failed);
  for (; !failed && entries != fs::recursive_directory_iterator(); entries.increment(failed)) {
    const fs::path& path = entries->path();
    // Not into a folder behind a link either: on Windows the standard library takes a junction
    // for a folder like any other.
    if (IsLink(path)) {
      entries.disable_recursion_pending();
      continue;
    }
    std::error_code kind;
    if (!entries->is_regular_file(kind)) continue;
    const fs::path below = path.lexically_relative(root);
    const std::string name = path.filename().u8string();
    if (IsResultFile(name) || name == kRuleFileName) continue;
    std::string rules;
    const std::vector<std::string>* extensions =
        ruleFiles.RulesOfFolder(path.parent_path(), Join(shown, below.parent_path()), rules, error);
    if (!extensions) return false;
    std::string extension = Lower(path.extension().u8string());
    if (extension.empty()) continue;
    extension.erase(0, 1);
    if (std::find(extensions->begin(), extensions->end(), extension) == extensions->end()) {
      continue;
    }
    found.push_back({below, rules});
  }
  if (failed) {
    error = shown + ": " + failed.message();
    return false;
  }
  if (found.empty()) {
    // The extensions its own scripts would have; a folder below may have rules of its own.
    std::string rules;
    const std::vector<std::string>* extensions = ruleFiles.RulesOfFolder(root, shown, rules, error);
    if (!extensions) return false;
    std::string listed;
    for (const std::string& extension : *extensions) {
      listed += (listed.empty() ? "." : ", .") + DisplayLine(extension);
    }
    error = shown +
            ": holds no script (a file whose extension the Velmoric language of its "
            "rules lists: " +
            listed + ")";
    return false;
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.below < b.below; });
  for (Found& script : found) scripts.push_back({Join(shown, script.below), script.rules});
  return true;
}

}  // namespace

std::vector<std::string> ScriptExtensions(const tinyxml2::XMLDocument& rules) {
  std::vector<std::string> extensions;
  const tinyxml2::XMLElement* root = rules.RootElement();
  const tinyxml2::XMLElement* languages = root ? root->FirstChildElement("Languages") : nullptr;
  for (const tinyxml2::XMLElement* language = languages ? languages->FirstChildElement("Language")
                                                        : nullptr;
       language; language = language->NextSiblingElement("Language")) {
    const char* name = language->Attribute("name");
    if (!name || std::strcmp(name, "Velmoric") != 0) continue;
    const char* ext = language->Attribute("ext");
    const std::string list = ext ? ext : "";
    for (size_t start = 0; start < list.size();) {
      const size_t end = std::min(list.find(' ', start), list.size());
      if (end > start) extensions.push_back(Lower(list.substr(start, end - start)));
      start = end + 1;
    }
    break;
  }
  if (extensions.empty()) extensions.push_back(kDefaultExtension);
  return extensions;
}

bool FindTestScripts(const std::vector<std::string>& paths, const std::string& rulesOption,
                     std::vector<TestScript>& scripts, std::string& error) {
  RuleFiles ruleFiles(rulesOption);
  for (const std::string& path : paths) {
    // A path the user names is read through a link, as every command reads its files.
    std::error_code failed;
    const fs::file_status status = fs::status(fs::u8path(path), failed);
    if (fs::is_directory(status)) {
      if (!SearchFolder(path, ruleFiles, scripts, error)) return false;
    } else if (fs::is_regular_file(status)) {
      const auto [folder, shownFolder] = FolderOf(path);
      std::string rules;
      if (!ruleFiles.RulesOfFolder(folder, shownFolder, rules, error)) return false;
      scripts.push_back({path, rules});
    } else if (fs::exists(status)) {
      error = path + ": is neither a file nor a folder";
      return false;
    } else if (failed && failed != std::errc::no_such_file_or_directory) {
      error = path + ": " + failed.message();
      return false;
    } else {
      error = path + ": " + std::strerror(ENOENT);
      return false;
    }
  }
  return true;
}

}  // namespace Velmoric
