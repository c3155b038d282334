/*
 * Appends JSON text to one string as calls arrive, with two flags deciding where commas go. Each
 * value or opening bracket runs Separate() first, and each finished value or closing bracket sets
 * NeedComma for whatever comes next. Callers must pair each Begin with its End and, inside an
 * object, call Key() before every value.
 */
#include "files/json_writer.h"

#include <cstdio>

namespace quorvanel {

void TJsonWriter::Separate() {
  if (AfterKey) {
    AfterKey = false;
    return;
  }
  if (NeedComma) Out += ',';
}

TJsonWriter& TJsonWriter::BeginObject() {
  Separate();
  Out += '{';
  NeedComma = false;
  return *this;
}

TJsonWriter& TJsonWriter::EndObject() {
  Out += '}';
  NeedComma = true;
  return *this;
}

TJsonWriter& TJsonWriter::BeginArray() {
  Separate();
  Out += '[';
  NeedComma = false;
  return *this;
}

TJsonWriter& TJsonWriter::EndArray() {
  Out += ']';
  NeedComma = true;
  return *this;
}

// The key goes out as a string value, which places the comma before it; AfterKey then stops the
// member's own value from getting one. After {"a":1 a Key("b") appends ,"b": and Value(2) appends
// just 2.
TJsonWriter& TJsonWriter::Key(std::string_view key) {
  Value(key);
  Out += ':';
  AfterKey = true;
  NeedComma = false;
  return *this;
}

TJsonWriter& TJsonWriter::Value(int64_t value) {
  Separate();
  Out += std::to_string(value);
  NeedComma = true;
  return *this;
}

TJsonWriter& TJsonWriter::Value(uint64_t value) {
  Separate();
  Out += std::to_string(value);
  NeedComma = true;
  return *this;
}

TJsonWriter& TJsonWriter::Value(bool value) {
  Separate();
  Out += value ? "true" : "false";
  NeedComma = true;
  return *this;
}

TJsonWriter& TJsonWriter::Value(double value) {
  Separate();
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  Out += text;
  NeedComma = true;
  return *this;
}

TJsonWriter& TJsonWriter::Null() {
  Separate();
  Out += "null";
  NeedComma = true;
  return *this;
}

TJsonWriter& TJsonWriter::Value(std::string_view value) {
  Separate();
  Out += '"';
  for (const char c : value) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the
    // control-character test below; the unsigned copy prevents that.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        Out += "\\\"";
        break;
      case '\\':
        Out += "\\\\";
        break;
      case '\n':
        Out += "\\n";
        break;
      case '\t':
        Out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          Out += escaped;
        } else {
          Out += c;
        }
    }
  }
  Out += '"';
  NeedComma = true;
  return *this;
}

}  // namespace quorvanel
