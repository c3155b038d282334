// The key-bindings reader on any bytes, fed in pieces as the game's reads give them: the same
// keys and messages however the file is cut, every key a named one, every message one short
// printable line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/key_bindings.h"
#include "files/key_names.h"
#include "message_check.h"

namespace {

using namespace quorvanel;

void Check(const TPadKeys& keys, const std::vector<std::string>& problems) {
  for (const auto& slots : keys) {
    for (const int code : slots) {
      if (code != 0 && FindKeyByPadCode(code) == nullptr) std::abort();
    }
  }
  CheckMessages(problems, MaxKeyProblems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the size of the pieces, the rest is the file.
  const std::size_t piece = data[0] + 1u;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  TPadKeys whole = DefaultPadKeys();
  std::vector<std::string> wholeProblems;
  ApplyKeyBindings(text, "keys.conf", whole, wholeProblems);
  Check(whole, wholeProblems);

  TPadKeys pieces = DefaultPadKeys();
  std::vector<std::string> pieceProblems;
  TKeyBindingsReader reader("keys.conf", pieces, pieceProblems);
  for (std::size_t at = 0; at < text.size(); at += piece) reader.Feed(text.substr(at, piece));
  reader.Finish();
  if (pieces != whole || pieceProblems != wholeProblems) std::abort();
  return 0;
}
