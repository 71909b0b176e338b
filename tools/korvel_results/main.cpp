// korvel-results FILE: a results file written by SF as CSV on standard output.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/korvel_results/results_csv.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: korvel-results FILE\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "korvel-results: %s: cannot be opened\n", argv[1]);
    return 1;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto conversion = korvel::tools::results_to_csv(bytes);
  if (!conversion.ok) {
    std::fprintf(stderr, "korvel-results: %s: not a results file: %s\n", argv[1],
                 conversion.error.c_str());
    return 1;
  }
  std::cout << conversion.csv;
  std::cout.flush();
  return std::cout ? 0 : 1;
}
