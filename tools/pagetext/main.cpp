// Draws a text file in the game's font into a PNG for the web page, which cannot count on the
// player's browser having a Japanese font.
//
//   quorvanel-pagetext TEXT PNG
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "files/png_writer.h"
#include "page_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quorvanel-pagetext TEXT PNG\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << "quorvanel-pagetext: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  quorvanel::TCanvas picture;
  std::string error;
  if (!quorvanel::DrawPageText(text, {}, picture, error)) {
    std::cerr << "quorvanel-pagetext: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  if (!quorvanel::WritePng(argv[2], picture)) {
    std::cerr << "quorvanel-pagetext: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
