// starpaw-icon: renders the desktop icon at build time.
//   starpaw-icon OUT.png [SIZE]
#include <iostream>
#include <string>

#include "packaging/icon/icon_art.h"

// Exits with 2 for bad arguments and 1 when rendering or saving fails.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: starpaw-icon OUT.png [SIZE]\n";
    return 2;
  }
  int size = 256;
  if (argc == 3) {
    try {
      size_t used = 0;
      size = std::stoi(argv[2], &used);
      // stoi stops at the first non-digit, so "256px" would pass as 256 with used = 3; nothing may
      // follow the number.
      if (argv[2][used] != '\0') throw std::invalid_argument(argv[2]);
    } catch (const std::exception&) {
      std::cerr << "starpaw-icon: size " << argv[2] << " is not a whole number\n";
      return 2;
    }
  }
  std::string error;
  sp::IconImage icon;
  // Saving is tried only after a successful render.
  if (!sp::RenderIcon(size, icon, error) || !sp::SaveIconPng(icon, argv[1], error)) {
    std::cerr << "starpaw-icon: " << error << '\n';
    return 1;
  }
  return 0;
}
