#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvanel {

// One file of assets/ compiled into the program (the table is generated at build time).
struct TEmbeddedFile {
  const char* Name;
  const uint8_t* Bytes;
  std::size_t Size;
};

// Sorted by name.
extern const TEmbeddedFile* const EmbeddedFiles;
extern const std::size_t EmbeddedFileCount;

}  // namespace quorvanel
