// The settings reader and F2's and F5's rewrites on any bytes: every message one short printable
// line and no more of them than the bound; the rewritten text says the language (or the speech)
// asked for, and every other setting as before, keeps every other line byte for byte (at most
// the line that counts differs, or one line is added at the end) and is rewritten to itself.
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

// The rewrite's lines against the text's: the same but for the line that counts, or one added.
void CheckKeptLines(std::string_view text, const std::string& written) {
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
}

TSettings ReadChecked(std::string_view text) {
  std::vector<std::string> problems;
  const TSettings settings = ReadSettings(text, "settings.conf", problems);
  CheckMessages(problems, MaxSettingsProblems);
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TSettings read = ReadChecked(text);

  for (const TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
    const std::string written = WithLanguage(text, language);
    const TSettings after = ReadChecked(written);
    if (after.Language != language) std::abort();
    if (after.Speech != read.Speech || after.Captions != read.Captions) std::abort();
    CheckKeptLines(text, written);
    if (WithLanguage(written, language) != written) std::abort();
  }
  for (const bool on : {false, true}) {
    const std::string written = WithSpeech(text, on);
    const TSettings after = ReadChecked(written);
    if (after.Speech != on) std::abort();
    if (after.Language != read.Language || after.Captions != read.Captions) std::abort();
    CheckKeptLines(text, written);
    if (WithSpeech(written, on) != written) std::abort();
  }
  return 0;
}
