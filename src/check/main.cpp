/*
 * Passes the arguments after the program name to check_main and returns its result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "check/check.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return virlo::check_main(args, stdout, stderr);
}
