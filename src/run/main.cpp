/*
 * Passes the arguments after the program's name to run_main.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "run/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return virlo::run_main(args, stdout, stderr);
}
