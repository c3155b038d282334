#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/quoted_text.h"

namespace quorvanel {

// What a reader of the player's files says of a bad file: no more lines than its bound (and the
// one that says the rest were left out), each short and printable.
inline void CheckMessages(const std::vector<std::string>& problems, std::size_t maxProblems) {
  if (problems.size() > maxProblems + 1) std::abort();
  for (const std::string& problem : problems) {
    // The file name, a number, the reason and two quotes of at most 60 escaped bytes each.
    if (problem.size() > 200 + 8 * MaxQuotedBytes) std::abort();
    for (const char c : problem) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) std::abort();
    }
  }
}

}  // namespace quorvanel
