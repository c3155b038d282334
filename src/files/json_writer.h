#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvanel {

// A small streaming JSON writer: objects, arrays, numbers, booleans and UTF-8 strings.
// Commas are placed automatically; keys are given with Key() before each member's value.
class TJsonWriter {
 public:
  TJsonWriter& BeginObject();
  TJsonWriter& EndObject();
  TJsonWriter& BeginArray();
  TJsonWriter& EndArray();
  TJsonWriter& Key(std::string_view key);
  TJsonWriter& Value(int64_t value);
  TJsonWriter& Value(uint64_t value);
  TJsonWriter& Value(int32_t value) { return Value(static_cast<int64_t>(value)); }
  TJsonWriter& Value(uint32_t value) { return Value(static_cast<uint64_t>(value)); }
  TJsonWriter& Value(uint8_t value) { return Value(static_cast<uint64_t>(value)); }
  TJsonWriter& Value(bool value);
  TJsonWriter& Value(std::string_view value);
  TJsonWriter& Value(const char* value) { return Value(std::string_view(value)); }
  TJsonWriter& Value(double value);
  TJsonWriter& Null();
  // An array of every element of a range of values Value() takes.
  template <typename TRange>
  TJsonWriter& Values(const TRange& values) {
    BeginArray();
    for (const auto& value : values) Value(value);
    return EndArray();
  }

  const std::string& Text() const { return Out; }

 private:
  void Separate();

  std::string Out;
  bool NeedComma = false;
  bool AfterKey = false;
};

}  // namespace quorvanel
