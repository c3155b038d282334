// The settings reader and F2's rewrite on any bytes: every message one short printable line and
// no more of them than the bound; the rewritten text says the language asked for, keeps every
// other line byte for byte (at most the line that counts differs, or one line is added at the
// end) and is rewritten to itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/settings.h"
#include "message_check.h"

namespace {

using namespace quorvanel;

// The lines as the reader takes them: the byte-order mark left out, split at each newline.
std::vector<std::string_view> Lines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    lines.push_back(text.substr(0, newline));
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  ReadSettings(text, "settings.conf", problems);
  CheckMessages(problems, MaxSettingsProblems);

  for (const TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
    const std::string written = WithLanguage(text, language);
    std::vector<std::string> writtenProblems;
    if (ReadSettings(written, "settings.conf", writtenProblems).Language != language) std::abort();
    CheckMessages(writtenProblems, MaxSettingsProblems);
    if (text.starts_with("\xEF\xBB\xBF") != written.starts_with("\xEF\xBB\xBF")) std::abort();
    if (!written.ends_with('\n')) std::abort();

    const std::vector<std::string_view> before = Lines(text);
    const std::vector<std::string_view> after = Lines(written);
    if (after.size() != before.size() && after.size() != before.size() + 1) std::abort();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i] ? 1 : 0;
    // A line added leaves every line before it as it was.
    if (after.size() == before.size() + 1 && differing != 0) std::abort();
    if (differing > 1) std::abort();
    if (WithLanguage(written, language) != written) std::abort();
  }
  return 0;
}
