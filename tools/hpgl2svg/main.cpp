// korvel-hpgl2svg FILE: the picture a pen plotter would draw from a plotter
// stream of KORVEL (its --plotter file), as SVG on standard output.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/hpgl2svg/hpgl_svg.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvel-hpgl2svg FILE > PICTURE.svg\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "korvel-hpgl2svg: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const korvel::hpgl::Conversion result = korvel::hpgl::to_svg(stream);
  if (!result.ok) {
    std::cerr << "korvel-hpgl2svg: " << argv[1] << ": " << result.error << "\n";
    return 1;
  }
  std::cout << result.svg;
  std::cout.flush();
  return std::cout ? 0 : 1;
}
